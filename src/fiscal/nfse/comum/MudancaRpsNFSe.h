#pragma once
// An RPS row's state moved by a conditional update, for every NFS-e family: the row changes only
// from the state (or states) named, so of two stations, or two clicks, that move it at once only
// one does; the count of rows changed tells which. The other columns the change writes go in the
// same statement. The one writer of the RPS state: each move is a named transition (below) with
// the states it may leave, so a late answer (a send's protocol, a lost reply) never takes an
// issued or cancelled RPS back to sent.
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What a deleted RPS keeps of its note (ExclusaoRpsNFSe), as the family's columns (empty: the
// table has none), and how its table tells that a station is sending it besides the sent state.
struct TGuardaRpsNFSe {
    QString sSerie = QStringLiteral("CM_SER_IE");
    QString sNumRps = QStringLiteral("CM_NUM_RPS");
    QString sNumNFSe = QStringLiteral("CM_NUM_NFSE");
    QString sUrl = QStringLiteral("CM_URL_NFSE");
    QString sXml = {};     // the note's XML, or what the provider answered
    QString sEmEnvio = {}; // a condition true while a station holds the row for its send
};

// A family's RPS table: its key, the column of its state and the codes it stores for each state
// (its column of the state table).
struct TTabelaRpsNFSe {
    QString sTabela;
    QString sChave;
    QString sColuna = QStringLiteral("CM_SITU_RPS");
    TCodigosRps codigos = CodigosRps::kDuasLetras;
    TGuardaRpsNFSe guarda = {};

    QString Codigo(TSituacaoRps situacao) const { return codigos.Codigo(situacao); }
    bool Eh(const QString& texto, TSituacaoRps situacao) const { return codigos.Eh(texto, situacao); }
    // The words the lists show for a stored code; empty for one the family lacks.
    QString Texto(const QString& sCodigo) const { return codigos.Texto(sCodigo); }
};

// The families' tables.
namespace TabelasRpsNFSe {
inline const TTabelaRpsNFSe kZv{QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV"), QStringLiteral("CM_SITU_RPS"),
                                CodigosRps::kDuasLetras, {.sXml = QStringLiteral("CM_XML"), .sEmEnvio = QStringLiteral("CM_ENV_EST IS NOT NULL")}};
inline const TTabelaRpsNFSe kBetha{QStringLiteral("TAB_RPS_BETHA"), QStringLiteral("CM_COD_RPS_BETHA"), QStringLiteral("CM_SITU_RPS"),
                                   CodigosRps::kDuasLetras, {.sXml = QStringLiteral("CM_XML_NFSE")}};
inline const TTabelaRpsNFSe kSalvador{QStringLiteral("TAB_RPS_SALVADOR"), QStringLiteral("CM_COD_RPS_SALVADOR"), QStringLiteral("CM_SITU_RPS"),
                                      CodigosRps::kDuasLetras, {.sXml = QStringLiteral("CM_XML")}};
inline const TTabelaRpsNFSe kAcessor{QStringLiteral("TAB_RPS_ACESSOR"), QStringLiteral("CM_COD_RPS_ACESSOR"), QStringLiteral("CM_SITU_RPS"),
                                     CodigosRps::kDuasLetras, {.sXml = QStringLiteral("CM_XML_NFSE")}};
inline const TTabelaRpsNFSe kIpm{QStringLiteral("TAB_RPS_IPM"), QStringLiteral("CM_COD_RPS_IPM"), QStringLiteral("CM_SITU_RPS"),
                                 CodigosRps::kDuasLetras, {.sXml = QStringLiteral("CM_XML_NFSE")}};
inline const TTabelaRpsNFSe kSigCorp{QStringLiteral("TAB_RPS_SIGCORP"), QStringLiteral("CM_COD_RPS_SIGCORP"), QStringLiteral("CM_STA_TUS")};
inline const TTabelaRpsNFSe kFgMaiss{QStringLiteral("TAB_RPS_FGMAISS"), QStringLiteral("CM_COD_RPS_FGMAISS"), QStringLiteral("CM_STA_TUS"),
                                     CodigosRps::kFgMaiss, {.sSerie = {}, .sNumNFSe = {}, .sXml = QStringLiteral("CM_RET_PROVEDOR")}};
inline const TTabelaRpsNFSe kSiappa{QStringLiteral("TAB_RPS_SIAPPA"), QStringLiteral("CM_COD_RPS_SIAPPA"), QStringLiteral("CM_SITU_RPS"),
                                    CodigosRps::kDuasLetras,
                                    {.sSerie = {}, .sNumRps = {}, .sNumNFSe = QStringLiteral("CM_RET_NUMERO"), .sXml = QStringLiteral("CM_XML")}};
inline const TTabelaRpsNFSe kSaoPaulo{QStringLiteral("TAB_CAD_NFSE"), QStringLiteral("CM_COD_RPS_NFSE"), QStringLiteral("CM_STA_TUS"),
                                      CodigosRps::kSaoPaulo, {.sNumNFSe = QStringLiteral("CM_NUM_NFE"), .sUrl = {}}};
// Every family's table (the source check reads their names).
inline const QList<TTabelaRpsNFSe> kTodas{kZv, kBetha, kSalvador, kAcessor, kIpm, kSigCorp, kFgMaiss, kSiappa, kSaoPaulo};
} // namespace TabelasRpsNFSe

// What moves an RPS's state, each to one state:
enum class TTransicaoRpsNFSe {
    Toma,         // taken for a send: sent, only from prepared
    Recebimento,  // the provider took the batch (its protocol) or the request left without an
                  // answer: sent, only from prepared or sent
    Devolucao,    // the send voided (refused, never reached the provider): prepared, only from sent
    Emissao,      // the provider's note: issued, from prepared, sent or issued (its data again)
    Cancelamento, // the city's cancellation: cancelled, from any state (or none)
    AtivaNaCidade, // the control list's consult of the note: the city says it is active, which
                   // settles the state: issued, from any state (or none)
};

// A transition's state and the states it may leave (bSemEstado: also a row with none).
struct TRegraTransicaoRpsNFSe {
    TSituacaoRps para;
    QList<TSituacaoRps> de;
    bool bSemEstado = false;
};

inline TRegraTransicaoRpsNFSe RegraTransicaoRpsNFSe(TTransicaoRpsNFSe t)
{
    switch (t) {
    case TTransicaoRpsNFSe::Toma:
        return {TSituacaoRps::Enviado, {TSituacaoRps::Preparado}};
    case TTransicaoRpsNFSe::Recebimento:
        return {TSituacaoRps::Enviado, {TSituacaoRps::Preparado, TSituacaoRps::Enviado}};
    case TTransicaoRpsNFSe::Devolucao:
        return {TSituacaoRps::Preparado, {TSituacaoRps::Enviado}};
    case TTransicaoRpsNFSe::Emissao:
        return {TSituacaoRps::Emitido, {TSituacaoRps::Preparado, TSituacaoRps::Enviado, TSituacaoRps::Emitido}};
    case TTransicaoRpsNFSe::Cancelamento:
        return {TSituacaoRps::Cancelado, {TSituacaoRps::Preparado, TSituacaoRps::Enviado, TSituacaoRps::Emitido, TSituacaoRps::Cancelado}, true};
    case TTransicaoRpsNFSe::AtivaNaCidade:
        return {TSituacaoRps::Emitido, {TSituacaoRps::Preparado, TSituacaoRps::Enviado, TSituacaoRps::Emitido, TSituacaoRps::Cancelado}, true};
    }
    return {TSituacaoRps::Preparado, {}};
}

inline QString NomeTransicaoRpsNFSe(TTransicaoRpsNFSe t)
{
    switch (t) {
    case TTransicaoRpsNFSe::Toma:
        return QStringLiteral("envio");
    case TTransicaoRpsNFSe::Recebimento:
        return QStringLiteral("recebimento do lote");
    case TTransicaoRpsNFSe::Devolucao:
        return QStringLiteral("volta a preparado");
    case TTransicaoRpsNFSe::Emissao:
        return QStringLiteral("emissão");
    case TTransicaoRpsNFSe::Cancelamento:
        return QStringLiteral("cancelamento");
    case TTransicaoRpsNFSe::AtivaNaCidade:
        return QStringLiteral("nota ativa na prefeitura");
    }
    return {};
}

// One change: from de to sPara (an empty sPara leaves the state as it is: an edit of the row
// made only while it is still in de).
struct TMudancaRpsNFSe {
    QStringList de = {}; // the states the row may be in; none: any
    QString sPara = {};
    QStringList colunas = {};  // the other columns written: "CM_XML_ENV = ?", "CM_NUM_PROT = NULL"
    QVariantList valores = {}; // the values of their marks, in order
    QString sCondicao = {};    // more of the row's condition: "CM_NUM_PROT IS NULL"
    QVariantList valoresCondicao = {};
};

namespace MudancaRpsNFSe {

inline const QString kJaEnviado =
    QStringLiteral("Esse RPS já foi enviado por outra estação. Consulte a situação antes de enviá-lo novamente.");
inline const QString kAlteradoEmOutra = QStringLiteral("Esse RPS foi enviado ou alterado em outra estação. Os dados serão lidos novamente.");

// The rows moved (0: the row was not in a state of de), in the caller's unit of work.
inline int Muda(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m)
{
    QStringList sets;
    QVariantList v;
    if (!m.sPara.isEmpty()) {
        sets << t.sColuna + QStringLiteral(" = ?");
        v << m.sPara;
    }
    sets << m.colunas;
    v << m.valores << chave;
    QString onde = t.sChave + QStringLiteral(" = ?");
    if (m.de.size() == 1)
        onde += QStringLiteral(" AND ") + t.sColuna + QStringLiteral(" = ?");
    else if (!m.de.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < m.de.size(); ++i)
            marcas << QStringLiteral("?");
        onde += QStringLiteral(" AND ") + t.sColuna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (const QString& d : m.de)
        v << d;
    if (!m.sCondicao.isEmpty()) {
        onde += QStringLiteral(" AND ") + m.sCondicao;
        v << m.valoresCondicao;
    }
    return ExecutaComando(db, QStringLiteral("UPDATE ") + t.sTabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + onde,
                          v);
}

// The columns named written from the row's values, the state kept, while the row is in de.
template <class Nomes>
TMudancaRpsNFSe Edicao(const QStringList& de, const Nomes& colunas, const QVariantMap& linha)
{
    TMudancaRpsNFSe m{de};
    for (const auto& c : colunas) {
        const QString nome(c);
        m.colunas << nome + QStringLiteral(" = ?");
        m.valores << linha.value(nome);
    }
    return m;
}

// The same in a unit of work of its own, committed; true when the row moved.
inline bool Grava(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m)
{
    TUnitOfWork u(db);
    const int n = Muda(db, t, chave, m);
    u.Confirma();
    return n == 1;
}

// The row taken (for a send, a cancel): as Grava; when another station moved it first, antes()
// (the progress box closed), then the notice sRecusa, and false.
inline bool Toma(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const TMudancaRpsNFSe& m, IMensagens& msg,
                 const QString& sRecusa = kJaEnviado, const std::function<void()>& antes = {})
{
    if (Grava(db, t, chave, m))
        return true;
    if (antes)
        antes();
    msg.Aviso(sRecusa, kAviso);
    return false;
}

// The transition in the table's codes, the other columns written with it.
inline TMudancaRpsNFSe Transicao(const TTabelaRpsNFSe& t, TTransicaoRpsNFSe tr, const QStringList& colunas = {},
                                 const QVariantList& valores = {})
{
    const TRegraTransicaoRpsNFSe regra = RegraTransicaoRpsNFSe(tr);
    TMudancaRpsNFSe m;
    m.sPara = t.Codigo(regra.para);
    m.colunas = colunas;
    m.valores = valores;
    QStringList de;
    for (TSituacaoRps d : regra.de)
        de << t.Codigo(d);
    if (!regra.bSemEstado) {
        m.de = de;
        return m;
    }
    QStringList marcas;
    for (qsizetype i = 0; i < de.size(); ++i)
        marcas << QStringLiteral("?");
    m.sCondicao = QStringLiteral("(%1 IN (%2) OR COALESCE(TRIM(%1), '') = '')").arg(t.sColuna, marcas.join(QStringLiteral(", ")));
    for (const QString& d : de)
        m.valoresCondicao << d;
    return m;
}

// The transition only while more of the row's condition holds too ("CM_NUM_PROT IS NULL").
inline TMudancaRpsNFSe TransicaoSe(const TTabelaRpsNFSe& t, TTransicaoRpsNFSe tr, const QString& sCondicao)
{
    TMudancaRpsNFSe m = Transicao(t, tr);
    m.sCondicao = m.sCondicao.isEmpty() ? sCondicao : m.sCondicao + QStringLiteral(" AND (") + sCondicao + QLatin1Char(')');
    return m;
}

// Other columns written, the state kept, whatever it is (an answer that tells no state).
inline TMudancaRpsNFSe Dados(const QStringList& colunas, const QVariantList& valores) { return {{}, {}, colunas, valores}; }

// The support's change by hand (the control lists' menu, behind its gate, which logs it): any
// state to the code chosen.
inline TMudancaRpsNFSe CorrecaoPeloSuporte(const QString& sPara) { return {{}, sPara}; }

// A refused move in the NFS-e log, with the state the row holds; nothing for a row that does not
// exist.
inline void RegistraRecusa(TDMPrincipal& dm, const TTabelaRpsNFSe& t, const QVariant& chave, const QString& sNome, const QString& sPara)
{
    const QVariant atual =
        Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.sColuna, t.sTabela, t.sChave), {chave});
    if (atual.isValid())
        dm.RegistraLOGNFE(QStringLiteral("STATUS DO RPS RECUSADO"), QStringLiteral("%1 %2: %3 de \"%4\" para \"%5\" recusada")
                                                                        .arg(t.sTabela, chave.toString(), sNome, atual.toString().trimmed(), sPara));
}

// The transition applied to the row in the caller's unit of work: true when it moved. A refusal
// of a row that exists (another station moved it, or a move the table does not allow) is logged
// in the NFS-e log; a row that does not exist has nothing to refuse.
inline bool Passa(TDMPrincipal& dm, const TTabelaRpsNFSe& t, const QVariant& chave, TTransicaoRpsNFSe tr, const QStringList& colunas = {},
                  const QVariantList& valores = {})
{
    const QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork::Exige(db, "MudancaRpsNFSe::Passa");
    const TMudancaRpsNFSe m = Transicao(t, tr, colunas, valores);
    if (Muda(db, t, chave, m) > 0)
        return true;
    RegistraRecusa(dm, t, chave, NomeTransicaoRpsNFSe(tr), m.sPara);
    return false;
}

// The same in a unit of work of its own, committed.
inline bool GravaPassagem(TDMPrincipal& dm, const TTabelaRpsNFSe& t, const QVariant& chave, TTransicaoRpsNFSe tr,
                          const QStringList& colunas = {}, const QVariantList& valores = {})
{
    TUnitOfWork u(dm.DBAUTO());
    const bool bMoveu = Passa(dm, t, chave, tr, colunas, valores);
    u.Confirma();
    return bMoveu;
}

} // namespace MudancaRpsNFSe
