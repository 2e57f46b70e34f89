#pragma once
// What the configuration window "CONFIGURAÇÕES DA NFE - DANFE" does to its rows, without widgets:
// the settings row of TAB_NFE_CFG (key 1, made with its defaults when the table is empty) and the
// company's tax regime (TAB_CAD_AUT.CM_REG_TRI), each held in memory while edited and written by
// its post; the checks before the settings are posted, in the system's order, each told under
// "Aviso" and leaving the row in edit; this computer's Bematech configuration for NFC-e receipts;
// the current numbers; the ICMS rates of the issuing state.
//
// The certificate password and the CSC are held here in clear and written only encrypted
// (Instalacao::Cifra): every post writes them anew, so a value an older version kept in clear is
// encrypted at the next save. Neither is ever logged.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TDMPrincipal;

class TConfigDanfe {
public:
    explicit TConfigDanfe(TDMPrincipal& principal);

    // On show: the settings row read, or made in memory with its defaults (not posted) when the
    // table is empty; the company row read; when the issuing state differs from the company's, the
    // company's is copied and the row posted at once (the checks apply). The web-service rows of
    // the issuing state are read.
    void Abre();

    // ---- the settings row ----
    QVariant Valor(const QString& sColuna) const { return m_cfg.value(sColuna); }
    QString Texto(const QString& sColuna) const { return m_cfg.value(sColuna).toString(); }
    // Sets a column and puts the row into edit (no edit when the value is the same).
    void Define(const QString& sColuna, const QVariant& valor);
    bool Flag(const QString& sColuna) const;
    void DefineFlag(const QString& sColuna, bool b) { Define(sColuna, b ? QStringLiteral("S") : QStringLiteral("N")); }
    QString Senha() const { return m_senha; }
    void DefineSenha(const QString& sSenha);
    QString CSC() const { return m_csc; }
    void DefineCSC(const QString& sCSC);
    // CM_REG_TRI_ISSQN as the list knows it: a value outside 0 to 6 is "Nenhum" (0).
    int RegimeISSQN() const;
    // The printing choice ("TINTA", "BOBTINTA", "BEMATECH", "DARUMA", "BOB80"; empty for none,
    // which prints no receipt); it reaches CM_IMP_NFCE only at the post.
    QString Impressao() const { return m_impressao; }
    void DefineImpressao(const QString& sImpressao);
    // The Bematech configuration chosen in the list (a name; empty for none).
    QString sCfgBematech;

    bool EditandoCfg() const { return m_editandoCfg; }
    bool Inserindo() const { return m_inserindo; }

    // ---- the company row ----
    QString UFEmpresa() const { return m_ufEmpresa; }
    int RegimeTributario() const { return m_regTri; } // 1, 2, 3; 0 unknown
    void DefineRegimeTributario(int iRegime);
    bool EditandoAut() const { return m_editandoAut; }

    // The checks, then the settings row written and committed; false (the row left in edit) when
    // a check refused or the database did.
    bool PostaCfg();
    bool PostaAut();
    void CancelaCfg();
    void CancelaAut();
    // "&Salvar": both rows posted when edited, then a notice naming each NF-e kind whose series
    // is empty and the production notice; false when a post failed.
    bool Salva();
    // The NF-e kinds of the "Padrões" page, in its order: their series column and the caption of
    // their group.
    struct TSerieNFe {
        const char* sColuna;
        const char* sGrupo;
    };
    static const TSerieNFe kSeries[3];

    // ---- current numbers: the last number used, nine digits ----
    QString NumeroAtual(const QString& sModelo, const QString& sSerie, const QString& sAmbiente);

    // ---- the issuing state's ICMS rates (origin = the company's state) ----
    struct TAliquotaUF {
        QString sUF;
        QString sAliquota; // as the grid shows it
    };
    // Destinations with a state code up to 13 (bPrimeira) or above it.
    QList<TAliquotaUF> AliquotasUF(bool bPrimeira) const;
    // The issuing state's rows of TAB_WEB_SV, read on opening.
    QList<QVariantMap> WebServices;

    // ---- the authority's addresses the emission will use ----
    // Per document (NF-e, NFC-e) and service, for the company's state and the environment the
    // row holds now, as the emission finds them in the services file of the installation folder
    // (ZvNFeServicos.ini; the program's own copy when there is none), read anew at each call.
    // A service the file does not give has the address "(não encontrado)".
    struct TEnderecoSefaz {
        QString sDocumento, sServico, sEndereco;
    };
    QList<TEnderecoSefaz> EnderecosSefaz() const;

    // ---- this computer's Bematech configuration for a print kind ----
    // The names of every configuration by name, the one bound to this computer (empty when none)
    // and this computer's control row (made when missing).
    struct TConfigsMP {
        QStringList nomes;
        QString sSelecionada;
        int iCodCtrImpMP = -1;
    };
    TConfigsMP CarregaConfigMP(const QString& sImpressao);
    // Binds the configuration of that name (when it is one) to the control row.
    void GravaConfigMP(const QString& sNome, int iCodCtrImpMP);

private:
    bool confere();
    void leCfg();
    TDMPrincipal& m_p;
    QVariantMap m_cfg;
    QString m_senha, m_csc, m_impressao;
    bool m_editandoCfg = false, m_inserindo = false;
    QString m_ufEmpresa;
    QVariant m_codAut;
    int m_regTri = 0;
    bool m_editandoAut = false;
};
