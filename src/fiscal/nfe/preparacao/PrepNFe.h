#pragma once
// The NF-e being prepared, without its window: the document, the state the preparation keeps
// while lines are added and edited, and the save rules every post runs (header defaults, key and
// link row, the edit guard, a line's before-post recompute and the totals that follow). The
// window TFrmNovoPrepNFE shows one; the operations that make a document from a source (an
// order, a sale, an entry) fill one and hand it to the window. The tax rules it applies live in
// their own classes, reached through it.
#include "fiscal/nfe/preparacao/DocumentoNFe.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class IMensagens;
enum class TTipoPadrao;
struct TPadraoPreenchimento;
class TRegrasICMSNFe;
class TRegrasPisCofinsNFe;
class TRegrasOutrosNFe;
class TRecalculoNFe;
class TTotaisNFe;

class TPrepNFe {
public:
    explicit TPrepNFe(TDMPrincipal& principal);
    ~TPrepNFe();
    TPrepNFe(const TPrepNFe&) = delete;
    TPrepNFe& operator=(const TPrepNFe&) = delete;

    TDMPrincipal& Principal() { return m_principal; }
    IMensagens& Mensagens();
    QSqlDatabase Db() const;
    TDocumentoNFe& Documento() { return m_doc; }

    TRegrasICMSNFe& ICMS() { return *m_icms; }
    TRegrasPisCofinsNFe& PisCofins() { return *m_pisCofins; }
    TRegrasOutrosNFe& Outros() { return *m_outros; }
    TRecalculoNFe& Recalculo() { return *m_recalculo; }
    TTotaisNFe& Totais() { return *m_totais; }

    // The company's problems that stop an NF-e (one line per problem, in the window's order); empty
    // when the company is ready.
    QString ProblemasEmpresa();
    // ProblemasEmpresa told under "AVISO" with what to do about it; false when there was any.
    bool EmpresaPronta();
    // Company and settings read again: sUFEmitente, sCodMunEmitente, the regime.
    void CarregaEmpresa();
    // The issuer's state, the company read first when nobody has read it yet (a preparation made
    // without its window, as an order's unattended NF-e is).
    const QString& UFEmitente();
    // The state abbreviation of a two-digit IBGE state code; empty when there is none.
    QString RetornaUF(const QString& sCodIBGE);
    // "Contribuinte ICMS" (1), "Isento" (2), "Não contribuinte" (9), else empty.
    static QString DevolveIndIE(int iIndIE);

    // Opens an existing document (its header and lines); false when there is none.
    bool Abre(int iCodDanfe);
    // A new header with the insert defaults of the kind of document (bDevolucao, iCodNF), from the
    // last document of that kind and the settings; not saved.
    TRegistroNFe& NovoCabecalho();
    // The header's save: party name, and on an insert its key (iCodDanfeCriada) and, unless
    // bLoteDanfe, the link row. False with "Não foi possível criar uma NF-e. Tente novamente."
    // shown when no key could be had. Throws TErroBanco.
    bool GravaCabecalho();

    // Whether the document may still be changed (the edit guard: sent, in DPEC or authorised
    // documents are refused with the guard's notice, and so is a prepared one holding a signed
    // attempt with no protocol: the authority may hold its key). Keeps sRegTriAnt and sICMSAnt of
    // linha.
    // For an NFC-e (bNFCe) it is the window's PodeAlterar: "EV", "ED", "AD", "AT" and "AO" refused
    // ("AO" taken when the authority refused it: RecusaOffline).
    bool PodeEditar(const TRegistroNFe* linha = nullptr);
    // The document holds a signed attempt with no protocol (its answer never came).
    bool AssinadaPendente();
    // What the authority said refusing the retransmission of this offline NFC-e (CM_REC_OFFLINE),
    // empty when it did not: a refused one is corrected, and its next transmission makes it again
    // under its number and key.
    QString RecusaOffline();
    bool PodeAlterar(const TRegistroNFe* linha = nullptr) { return PodeEditar(linha); }
    // The status of the document's batch row (CM_STA_TUS); empty when it was never sent.
    QString StatusLote();
    // The line's tax situation as the grid shows it: the CSOSN as text for a Simples line
    // (CM_REG_TRI "S"), else the CST.
    static QString SituTribICMS(const TRegistroNFe& linha);

    // A new line, refused (TErroProgramacao) unless bPermiteInsert is set.
    TRegistroNFe& NovoProduto();
    TRegistroNFe& NovoServico();
    // A line's post: its before-post rules (origin, ICMS clean-up, recompute unless bNaoRecalcProd),
    // the save, and the totals when CM_CALC_PADRAO is "S" (PedeRecalculo). Throws TErroBanco.
    void GravaProduto(TRegistroNFe& linha);
    void GravaServico(TRegistroNFe& linha);
    // The totals again when the header's CM_CALC_PADRAO is "S".
    void PedeRecalculo();
    // After the emission date moved (into a year the reform ends or zeroes a tax in): every line
    // given the day's rules (TRecalculoNFe::TributosDoDia), those it changed posted, and the
    // header's totals summed again, in one unit of work; what each changed line tells the user.
    QStringList AplicaTributosDoDia();

    // Whether a fill-in default of kind sPadrao exists; shows the missing-defaults notice at most
    // once (bAvisaPadrao), over pJanela: a preparation no window shows asks no one.
    bool CarregaPadrao();

    // CM_DES_TINO from the party's state against the issuer's (1 internal, 2 interstate) and, on
    // an NF-e, CM_CONSU_FINAL from the party (ConsumidorFinalDoDestinatario), saved.
    void VerificaDestinoNFe();
    // The final-consumer indicator the party of the header makes: 0 for an ICMS contributor
    // (buying for resale), 1 for anyone else or no party.
    int ConsumidorFinalDoDestinatario();

    // A row (LinhaCadastro, as Sql::PrimeiraLinha) or a first value (ValorCadastro, as
    // Sql::Primeiro) of the settings and registers a line's rules read: the party's state, the
    // product's tax rows, the defaults, never the document's own tables. While a generation runs
    // (TLeiturasDaGeracao) each one is read once and kept: every line of it asks the same again.
    QVariantMap LinhaCadastro(const QString& sql, const QVariantList& valores = {});
    QVariant ValorCadastro(const QString& sql, const QVariantList& valores = {});
    // The fill-in default of a kind (of the use sTipo for the NF-e) as TPadroesPreenchimento
    // reads it, null when there is none; kept the same way.
    std::shared_ptr<const TPadraoPreenchimento> PadraoPreenchimento(TTipoPadrao tipo, const QString& sTipo);
    // The reads above kept from its making to its end (nested ones share the outer one's).
    class TLeiturasDaGeracao {
    public:
        explicit TLeiturasDaGeracao(TPrepNFe& prep);
        ~TLeiturasDaGeracao();
        TLeiturasDaGeracao(const TLeiturasDaGeracao&) = delete;
        TLeiturasDaGeracao& operator=(const TLeiturasDaGeracao&) = delete;

    private:
        TPrepNFe& m_prep;
    };

    // The window's state (names as the window has always called them).
    QString sPadrao = QStringLiteral("SAÍDA"); // "SAÍDA", "ENTRADA", "DEVOLUÇÃO"
    bool bDevolucao = false;   // an entry or return document
    int iCodCli = 0, iCodFor = 0, iCodSeg = 0, iCodNF = 0;
    int iCodDanfeCriada = 0;
    int iItemPed = 1;
    bool bLoteDanfe = false;
    bool bGerandoNFe = false;
    bool bPermiteInsert = false;
    bool bNaoRecalcProd = false;
    // Set by an operation that adds many lines: the totals are summed once at its end, not
    // after every line's post (the result is the same).
    bool bAdiaTotais = false;
    bool bModuloAlterando = false;
    bool bAvisaPadrao = true;
    // The NFC-e window's preparation (model 65): the header save writes no link row (the NFC-e's
    // links to its invoice are TAB_CTR_NFCE rows its maker writes), copies only the customer's
    // name; the edit guard speaks of the NFC-e; the fill-in defaults are TAB_PADROES_NFCE's row.
    bool bNFCe = false;
    int iRegTriEmpresa = 0;    // the company's CM_REG_TRI: 1 Simples Nacional
    class QWidget* pJanela = nullptr; // the window showing this preparation, over which its dialogs open
    QString sUFEmitente, sCodMunEmitente, sUFDestinatario;
    QString sRegTriAnt, sICMSAnt;

private:
    // A line's notice of the day's rules, told at once unless a run of lines is being made.
    void avisaTributosDoDia(const QString& sAviso);

    struct TLeituras;
    TDMPrincipal& m_principal;
    TDocumentoNFe m_doc;
    std::unique_ptr<TLeituras> m_leituras; // kept while a generation runs
    int m_iGeracoes = 0;
    std::unique_ptr<TRegrasICMSNFe> m_icms;
    std::unique_ptr<TRegrasPisCofinsNFe> m_pisCofins;
    std::unique_ptr<TRegrasOutrosNFe> m_outros;
    std::unique_ptr<TRecalculoNFe> m_recalculo;
    std::unique_ptr<TTotaisNFe> m_totais;
};
