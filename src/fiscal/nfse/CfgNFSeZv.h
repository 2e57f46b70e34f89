#pragma once
// What the settings window "CONFIGURAÇÕES NFS-E" (TFrmCfgNFSeZv) does to the settings row of the
// NFS-e engine's cities, without widgets: the one row of TAB_CFG_NFSE_ZV (key 1), held in memory
// while edited and written by its post; made with its defaults (not posted) when the table is
// empty; the company's municipality, city and state copied into it when they changed; the checks
// before the post, in the system's order, each told under "Aviso" and leaving the row in edit.
//
// The web-service password, the secret phrase and the certificate password are held here in
// clear and written only encrypted (Instalacao::Cifra): every post writes them anew, so a value
// an older version kept in clear is encrypted at the next save. None is ever logged.
//
// The logo the print puts on the note is LOGONFSE.bmp in the installation folder.
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDMPrincipal;

class TCfgNFSeZv {
public:
    explicit TCfgNFSeZv(TDMPrincipal& principal);

    // On opening: the row read, or made in memory with its defaults; the company's municipality
    // copied when it differs (the row then counts as modified); the provider of the municipality.
    void Abre();

    QVariant Valor(const QString& sColuna) const { return m_cfg.value(sColuna); }
    QString Texto(const QString& sColuna) const { return m_cfg.value(sColuna).toString(); }
    // Sets a column; the row counts as modified when the value changed.
    void Define(const QString& sColuna, const QVariant& valor);
    QString Senha() const { return m_senha; }
    void DefineSenha(const QString& sSenha);
    QString Frase() const { return m_frase; }
    void DefineFrase(const QString& sFrase);
    // The A1 certificate's password (the token's PIN for an A3): what opens the PFX file the
    // engine signs with.
    QString SenhaCert() const { return m_senhaCert; }
    void DefineSenhaCert(const QString& sSenha);

    bool Inserindo() const { return m_inserindo; }
    bool Modificado() const { return m_modificado; }
    // The RPS number the row held when opened (0 for a new row).
    int RpsAnterior() const { return m_rpsAnterior; }

    // The provider of the company's municipality in the engine's city list ("Nenhum" when the
    // list has none), and the two controls that depend on it.
    QString Provedor() const { return m_provedor; }
    bool MostraFrase() const;   // "Frase Secreta": ISSDigital only
    bool MostraExigIss() const; // "Exigibilidade do ISS": fintelISS only
    static QString CodCidadeToProvedor(const QString& sCodCidade);

    // The certificate chosen in the certificate window: dates as "DD/MM/YYYY" texts.
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento,
                           const QString& sCertificadora, const QString& sNumSerie);

    // The checks, then the row written and committed; false (the row left in edit) when a check
    // refused or the database did.
    bool Posta();
    // The changes dropped: the row as stored (or the defaults of a new one).
    void Cancela();

    // The logo chosen: a Windows bitmap (".bmp" in any case) is kept as it is, any other picture
    // is converted to one; either is written as LOGONFSE.bmp in the installation folder. A file
    // that is not a picture is refused with its notice and nothing is written.
    bool GravaLogo(const QString& sArquivo);
    static QString CaminhoLogo();

private:
    bool confere();
    void le();
    TDMPrincipal& m_p;
    QVariantMap m_cfg;
    QString m_senha, m_frase, m_senhaCert;
    QString m_provedor;
    int m_rpsAnterior = 0;
    bool m_inserindo = false, m_modificado = false;
};
