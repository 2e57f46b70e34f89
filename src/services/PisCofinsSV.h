#pragma once
// How PIS, PIS-ST, COFINS and COFINS-ST are worked out for services in fiscal documents: four
// standard rows (one per tax, for the services whose standard flag is "S") and four per-service
// tables (one row per service). Each row holds the tax situation chosen from
// TAB_SITU_TRIB_PIS_COFINS (its key, and its code copied), the way of calculation ("PR"
// percentage, "VL" value in reais) and both rates. The eight dialogs are one design and edit
// through this class: the table's first row (of the service, for a per-service one) in edit, or
// a new one with "PR" when there is none; the save's checks in order, each refusal under "Aviso"
// keeping the row pending; a negative rate refused and set back to 0.
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TCadastro;
class TDMPrincipal;

enum class TMembroPisCofinsSV {
    PISPadrao,
    PISSTPadrao,
    COFINSPadrao,
    COFINSSTPadrao,
    Pis,
    PisST,
    Cofins,
    CofinsST,
};

struct TDefPisCofinsSV {
    TMembroPisCofinsSV membro;
    QString sClasse;  // the window's class name
    QString sTitulo;  // its caption
    QString sTabela;
    QString sChave;
    bool bCofins = false;     // the COFINS rate columns, else PIS's
    bool bPorServico = false; // one row per service (CM_COD_SV), else one standard row
    QString ColunaPercentual() const;
    QString ColunaReais() const;
};

// The eight members in the order of their table; Def(membro) is one of them.
const QList<TDefPisCofinsSV>& MembrosPisCofinsSV();
const TDefPisCofinsSV& DefPisCofinsSV(TMembroPisCofinsSV membro);

// A row of TAB_SITU_TRIB_PIS_COFINS.
struct TSituacaoPisCofins {
    int iCodigo = 0;  // CM_COD_SITU_PIS_COFINS
    QString sCodigo;  // CM_COD_SITU
    QString sDescricao; // CM_DES_CRI, what the drop-down shows
};

class TPisCofinsSV {
public:
    TPisCofinsSV(TDMPrincipal& principal, TMembroPisCofinsSV membro);
    ~TPisCofinsSV();

    const TDefPisCofinsSV& Def() const { return m_def; }
    TCadastro& Cadastro() { return *m_cad; }

    // Every situation, in key order.
    QList<TSituacaoPisCofins> Situacoes() const;

    // Opens the row to edit: for a per-service member that of iCodEst, whose name NomeServico()
    // then gives. The first row goes into edit; without one a new row starts with "PR".
    void Abre(int iCodEst = 0);
    QString NomeServico() const { return m_sNomeServico; }

    // The text the situation drop-down shows. Typing a situation's exact description chooses it,
    // as picking it in the list does; another text leaves the choice as it was and is refused
    // when saved.
    QString TextoSituacao() const { return m_sTextoSituacao; }
    void DefineTextoSituacao(const QString& sTexto);
    void EscolheSituacao(int iCodigo);

    // CM_TIP_CALC is "PR": "Percentual" ticked and only the percent rate shown.
    bool Percentual() const;
    // A click on "Percentual" or "Valor" with the radio's state after it.
    void ClicaPercentual(bool bMarcado);
    void ClicaValor(bool bMarcado);
    // The rates; the hidden one keeps its value and is saved with the row.
    QVariant AliquotaPercentual() const;
    QVariant AliquotaReais() const;
    void DefineAliquotaPercentual(const QVariant& v);
    void DefineAliquotaReais(const QVariant& v);

    // "Salvar": the checks, the key of a new row, the row and the commit. True when nothing is
    // pending afterwards. CampoRecusado() names what a refusal is about ("SITUACAO", a rate's
    // column).
    bool Salva();
    QString CampoRecusado() const { return m_sCampoRecusado; }
    // "Cancelar", Esc: the pending row dropped.
    void Cancela();

    static inline const QString kCampoSituacao = QStringLiteral("SITUACAO");

private:
    QString antesDeSalvar();
    bool existeServico() const;
    bool temLinha() const;

    TDMPrincipal& m_p;
    const TDefPisCofinsSV& m_def;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
    QString m_sNomeServico;
    QString m_sTextoSituacao;
    QString m_sCampoRecusado;
};
