/*
 * Turns the lines of a service order or sale into stock-room requisitions and carries them from
 * open to written off. The database rows are the only state, since the class keeps just its
 * reference to TDMPrincipal. LinhasDocumento feeds both Cria and AdicionaItens, which hand its
 * rows to insereItem, and the quantities stored by GravaRetiradas and Baixa come back through it
 * as already withdrawn. Lookups by document match CM_COD_OS and CM_COD_VND together, so callers
 * must pass the same pair Cria stored. Changes to an existing requisition are conditional
 * statements whose affected-row count tells whether it was still in the expected state.
 */
#include "purchasing/ReqProd.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QHash>

namespace ReqProd {

namespace {

// Quantities hold two decimals: below half a hundredth two of them are the same.
constexpr double kMeioCentesimoReq = 0.005;

// Expects a full row of TAB_ITE_REQ, as the SELECT * in Itens gives. A null or absent column
// becomes 0 or an empty string through the QVariant conversions.
TItem itemDe(const QVariantMap& m)
{
    TItem i;
    i.iCodIteReq = m.value(s("CM_COD_ITE_REQ")).toInt();
    i.iCodEst = m.value(s("CM_COD_EST")).toInt();
    i.sDescricao = m.value(s("CM_DES_PROD")).toString();
    i.sUnidade = m.value(s("CM_UNI_DAD")).toString();
    i.sCodigo = m.value(s("CM_COD_PROD")).toString();
    i.dMax = m.value(s("CM_QTD_MAX")).toDouble();
    i.dReq = m.value(s("CM_QTD_REQ")).toDouble();
    i.dBax = m.value(s("CM_QTD_BAX")).toDouble();
    return i;
}

// The item, only while its requisition is still open.
const char* const kSeAbertaReq =
    " AND EXISTS (SELECT 1 FROM TAB_REQ_PROD R WHERE R.CM_COD_REQ = TAB_ITE_REQ.CM_COD_REQ AND R.CM_STA_TUS = ?)";

} // namespace

// Compares the status exactly, so it needs the trimmed value that Le returns; a code outside the
// three gives an empty caption.
QString Situacao(const QString& sStatus)
{
    if (sStatus == kAberta)
        return Codigo(TStatusDocumento::EmAberto); // the caption the documents' open status has
    if (sStatus == kRequisitada)
        return s("REQUISITADO");
    if (sStatus == kBaixada)
        return s("BAIXADA");
    return QString();
}

// A Windows line end becomes one separator: "a\r\nb" loses the line feed and ends as "a, b", while
// a lone line feed vanishes and "a\nb" gives "ab". The text can grow, one character turning into
// two, which is why callers cut to 255 only after this call.
QString ObsEmUmaLinha(const QString& sObs)
{
    QString r = sObs;
    r.remove(QLatin1Char('\n'));
    r.replace(QLatin1Char('\r'), s(", "));
    return r;
}

TReqProd::TReqProd(TDMPrincipal& principal) : m_p(principal) {}

// Builds one row per product in two steps: the quantities on the document, then what its
// requisitions already withdrew. Order parts come before sale lines, each in key order, and lines
// without a product key (CM_COD_EST not above 0) are left out. For sale lines the cancelled
// quantity is taken off first, so 5 sold with 2 cancelled counts as 3.
QList<TLinhaDoc> TReqProd::LinhasDocumento(int iCodOS, int iCodVnd)
{
    const QSqlDatabase db = m_p.DBAUTO();
    // Each line counts, two equal lines of one product too (UNION ALL); the product is then
    // one row with its lines added up, described by its first line.
    const QList<QVariantMap> linhas = Sql::Linhas(
        db,
        s("SELECT CM_COD_EST, COD, DESCR, UNI, QTD FROM ("
          "SELECT 1 AS ORIGEM, CM_COD_POS AS ORDEM, CM_COD_EST, CM_COD_PEC AS COD, CM_DES_PEC AS DESCR, CM_UNI_PEC AS UNI, "
          "COALESCE(CM_QTD_POS, 0) AS QTD FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST > 0 "
          "UNION ALL "
          "SELECT 2, CM_COD_ITE_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
          "COALESCE(CM_QTD_ITE, 0) - COALESCE(CM_QTD_CAN, 0) FROM TAB_ITE_VND WHERE CM_COD_VND = ? AND CM_COD_EST > 0) "
          "ORDER BY ORIGEM, ORDEM"),
        {iCodOS, iCodVnd});
    QList<TLinhaDoc> r;
    // Maps a product key to its index in r. The indexes stay valid because r is only appended to.
    QHash<int, int> pos;
    for (const QVariantMap& m : linhas) {
        const int iCodEst = m.value(s("CM_COD_EST")).toInt();
        const double dQtd = m.value(s("QTD")).toDouble();
        // Lines of 2 and 3 for one product end as a single row with dQtd 5, keeping the code,
        // description and unit of the first.
        if (pos.contains(iCodEst)) {
            r[pos.value(iCodEst)].dQtd += dQtd;
            continue;
        }
        TLinhaDoc l;
        l.iCodEst = iCodEst;
        l.sCodigo = m.value(s("COD")).toString();
        l.sDescricao = m.value(s("DESCR")).toString();
        l.sUnidade = m.value(s("UNI")).toString();
        l.dQtd = dQtd;
        pos.insert(iCodEst, int(r.size()));
        r << l;
    }
    if (r.isEmpty())
        return r;
    // Sums CM_QTD_BAX whatever the requisition's status, so quantities kept by GravaRetiradas
    // before the write-off count too. With 5 on the document and 4 withdrawn, Disponivel gives 1.
    const QList<QVariantMap> retiradas =
        Sql::Linhas(db,
                    s("SELECT CM_COD_EST, SUM(COALESCE(CM_QTD_BAX, 0)) AS BAX FROM TAB_ITE_REQ "
                      "WHERE CM_COD_OS = ? AND CM_COD_VND = ? GROUP BY CM_COD_EST"),
                    {iCodOS, iCodVnd});
    for (const QVariantMap& m : retiradas) {
        const int iCodEst = m.value(s("CM_COD_EST")).toInt();
        // A product withdrawn earlier but no longer on the document has no row in r and is passed
        // over.
        if (pos.contains(iCodEst))
            r[pos.value(iCodEst)].dRetirada = m.value(s("BAX")).toDouble();
    }
    return r;
}

QList<int> TReqProd::DoDocumento(int iCodOS, int iCodVnd)
{
    QList<int> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_COD_REQ FROM TAB_REQ_PROD WHERE CM_COD_OS = ? AND CM_COD_VND = ? ORDER BY CM_COD_REQ"),
                                {iCodOS, iCodVnd});
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// Goes by the missing write-off date and not by the status, so a requisition marked "RQ" still
// counts and blocks a new one in Cria.
int TReqProd::NaoBaixadas(int iCodOS, int iCodVnd)
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         s("SELECT COUNT(*) FROM TAB_REQ_PROD WHERE CM_COD_OS = ? AND CM_COD_VND = ? AND CM_DAT_BAX IS NULL"),
                         {iCodOS, iCodVnd})
        .toInt();
}

// An unknown key gives nullopt and shows no notice; callers must test it. Null columns read as 0,
// an empty string or an invalid date, so dataBax is invalid until the write-off.
std::optional<TRequisicao> TReqProd::Le(int iCodReq)
{
    const QVariantMap m = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_REQ_PROD WHERE CM_COD_REQ = ?"), {iCodReq});
    if (m.isEmpty())
        return std::nullopt;
    TRequisicao r;
    r.iCodReq = iCodReq;
    r.dataReq = m.value(s("CM_DAT_REQ")).toDate();
    r.iCodOS = m.value(s("CM_COD_OS")).toInt();
    r.iNumOS = m.value(s("CM_NUM_OS")).toInt();
    r.iCodVnd = m.value(s("CM_COD_VND")).toInt();
    r.iNumVnd = m.value(s("CM_NUM_VND")).toInt();
    r.iCodUsrReq = m.value(s("CM_COD_USR_REQ")).toInt();
    r.sNomUsrReq = m.value(s("CM_NOM_USR_REQ")).toString();
    r.sVec = m.value(s("CM_VEC")).toString();
    r.sPlaca = m.value(s("CM_PLC_VEC")).toString();
    r.sObs = m.value(s("CM_OBS")).toString();
    r.iCodUsrBax = m.value(s("CM_COD_USR_BAX")).toInt();
    r.sNomUsrBax = m.value(s("CM_NOM_USR_BAX")).toString();
    r.dataBax = m.value(s("CM_DAT_BAX")).toDate();
    // Trimmed because the status is compared for equality with the two-letter constants, and
    // padding from the column would make an open requisition look otherwise.
    r.sStatus = m.value(s("CM_STA_TUS")).toString().trimmed();
    r.sRetPor = m.value(s("CM_RET_POR")).toString();
    return r;
}

QList<TItem> TReqProd::Itens(int iCodReq)
{
    QList<TItem> r;
    for (const QVariantMap& m :
         Sql::Linhas(m_p.DBAUTO(), s("SELECT * FROM TAB_ITE_REQ WHERE CM_COD_REQ = ? ORDER BY CM_COD_ITE_REQ"), {iCodReq}))
        r << itemDe(m);
    return r;
}

// Reports failure by throwing TErroBanco, never by returning false, so it must run inside the
// caller's try and unit of work; the throw then skips Confirma for the whole batch.
bool TReqProd::insereItem(int iCodReq, int iCodOS, int iCodVnd, const TLinhaDoc& l)
{
    QString erro;
    // A negative remainder is stored as 0. The same figure goes into CM_QTD_MAX and CM_QTD_REQ:
    // the item starts by asking for everything available, and the maximum stays as the ceiling
    // AlteraQtdReq checks against.
    const double dDisp = l.Disponivel() < 0 ? 0 : l.Disponivel();
    const int k = m_p.InsereLinhaIncrementa(s("TAB_ITE_REQ"), s("CM_COD_ITE_REQ"),
                                            {{s("CM_COD_REQ"), iCodReq},
                                             {s("CM_COD_EST"), l.iCodEst},
                                             {s("CM_DES_PROD"), l.sDescricao.left(120)},
                                             {s("CM_UNI_DAD"), l.sUnidade.left(3)},
                                             {s("CM_COD_PROD"), l.sCodigo.left(50)},
                                             {s("CM_QTD_MAX"), dDisp},
                                             {s("CM_QTD_REQ"), dDisp},
                                             {s("CM_QTD_BAX"), 0},
                                             {s("CM_COD_OS"), iCodOS},
                                             {s("CM_COD_VND"), iCodVnd}},
                                            &erro);
    if (k < 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return true;
}

int TReqProd::Cria(const TDocumento& doc)
{
    IMensagens& msg = m_p.Mensagens();
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // The document's requisitions are held while the new one is made, so two stations
        // never both open a second one beside an open one.
        ExecutaComando(db, s("UPDATE TAB_REQ_PROD SET CM_COD_REQ = CM_COD_REQ WHERE CM_COD_OS = ? AND CM_COD_VND = ?"),
                       {doc.iCodOS, doc.iCodVnd});
        // Counted after the update above and inside the unit of work; counting earlier would let
        // the answer go stale before the insert.
        if (NaoBaixadas(doc.iCodOS, doc.iCodVnd) > 0) {
            msg.Informacao(s("Existe uma requisição não BAIXADA para essa mesma OS/Venda.\rÉ necessário BAIXAR a requisição antes "
                             "de criar uma nova."),
                           kInformacao);
            return -1;
        }
        QString erro;
        const int iCodReq = m_p.InsereLinhaIncrementa(s("TAB_REQ_PROD"), s("CM_COD_REQ"),
                                                      {{s("CM_DAT_REQ"), m_p.DataServidor()},
                                                       {s("CM_COD_OS"), doc.iCodOS},
                                                       {s("CM_NUM_OS"), doc.iNumOS},
                                                       {s("CM_COD_VND"), doc.iCodVnd},
                                                       {s("CM_NUM_VND"), doc.iNumVnd},
                                                       {s("CM_COD_USR_REQ"), m_p.iCodLogado},
                                                       {s("CM_NOM_USR_REQ"), m_p.sLogado.left(100)},
                                                       {s("CM_COD_CTR_VEC"), doc.iCodCtrVec},
                                                       {s("CM_VEC"), doc.sVec.left(50)},
                                                       {s("CM_PLC_VEC"), doc.sPlaca.left(30)},
                                                       {s("CM_STA_TUS"), kAberta}},
                                                      &erro);
        // Thrown so that a failed insert takes the same path as other database errors: one notice,
        // no Confirma and -1.
        if (iCodReq < 0)
            throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
        // The items need the header's key, so they come second. A difference just below zero, such
        // as -0.003, is taken as zero and not as an excess withdrawal.
        for (const TLinhaDoc& l : LinhasDocumento(doc.iCodOS, doc.iCodVnd))
            if (l.Disponivel() > -kMeioCentesimoReq)
                insereItem(iCodReq, doc.iCodOS, doc.iCodVnd, l);
        u.Confirma();
        return iCodReq;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), s("ERRO"));
        return -1;
    }
}

// The limits are checked on the row read first, while whether the requisition is open is left to
// the UPDATE itself. An item that no longer exists returns false without a notice.
bool TReqProd::AlteraQtdReq(int iCodIteReq, double dQtd)
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap m = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_ITE_REQ WHERE CM_COD_ITE_REQ = ?"), {iCodIteReq});
    if (m.isEmpty())
        return false;
    if (dQtd < 0) {
        msg.Informacao(s("Quantidade requisitada não pode ser menor que zero."), kInformacao);
        return false;
    }
    // The half hundredth absorbs floating-point noise: with a maximum of 3, 3.004 passes and 3.01
    // is refused.
    if (dQtd > m.value(s("CM_QTD_MAX")).toDouble() + kMeioCentesimoReq) {
        msg.Informacao(s("Quantidade requisitada não pode ser maior que a quantidade máxima permitida.\r(Verifique a coluna QDT. MÁX.)"),
                       kInformacao);
        return false;
    }
    try {
        // The placeholder inside kSeAbertaReq is the last one, so kAberta must stay last in the
        // list. No row changed means the item is gone or its requisition is not open, and both get
        // the same notice.
        if (ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_ITE_REQ SET CM_QTD_REQ = ? WHERE CM_COD_ITE_REQ = ?") + s(kSeAbertaReq),
                           {dQtd, iCodIteReq, kAberta})
            < 1) {
            msg.Informacao(s(kCongelada), kInformacao);
            return false;
        }
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    return true;
}

bool TReqProd::AlteraObs(int iCodReq, const QString& sObs)
{
    try {
        if (ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_REQ_PROD SET CM_OBS = ? WHERE CM_COD_REQ = ? AND CM_STA_TUS = ?"),
                           {ObsEmUmaLinha(sObs).left(255), iCodReq, kAberta})
            < 1) {
            m_p.Mensagens().Informacao(s(kCongelada), kInformacao);
            return false;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    return true;
}

// Returns 0 for an unknown requisition, a frozen one and a database error alike; only the unknown
// one is silent.
int TReqProd::AdicionaItens(int iCodReq, const QList<int>& produtos)
{
    IMensagens& msg = m_p.Mensagens();
    const std::optional<TRequisicao> req = Le(iCodReq);
    if (!req)
        return 0;
    // An early answer from the row just read; the conditional update below decides again, since
    // another station may freeze the requisition in between.
    if (req->sStatus != kAberta) {
        msg.Informacao(s(kCongelada), kInformacao);
        return 0;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    int n = 0;
    try {
        TUnitOfWork u(db);
        // Held while the items go in: a requisition printed meanwhile gets none.
        if (ExecutaComando(db, s("UPDATE TAB_REQ_PROD SET CM_COD_REQ = CM_COD_REQ WHERE CM_COD_REQ = ? AND CM_STA_TUS = ?"),
                           {iCodReq, kAberta})
            < 1) {
            msg.Informacao(s(kCongelada), kInformacao);
            return 0;
        }
        // Walks the document's lines and not the list given, so a key that is not on the document
        // is ignored and a key given twice is added once.
        for (const TLinhaDoc& l : LinhasDocumento(req->iCodOS, req->iCodVnd)) {
            // Less than half a hundredth left counts as nothing: 0.004 is skipped, 0.01 is added.
            if (!produtos.contains(l.iCodEst) || l.Disponivel() < kMeioCentesimoReq)
                continue;
            if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_ITE_REQ WHERE CM_COD_REQ = ? AND CM_COD_EST = ?"), {iCodReq, l.iCodEst})
                    .toInt()
                > 0) {
                msg.Informacao(s("Produto:") + l.sDescricao + s("\rjá está incluído na requisição."), kInformacao);
                continue;
            }
            insereItem(iCodReq, req->iCodOS, req->iCodVnd, l);
            ++n;
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), s("ERRO"));
        return 0;
    }
    return n;
}

bool TReqProd::RemoveItem(int iCodIteReq)
{
    try {
        // The same open-only condition as in AlteraQtdReq, with kAberta again last to fill its
        // placeholder.
        if (ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_ITE_REQ WHERE CM_COD_ITE_REQ = ?") + s(kSeAbertaReq), {iCodIteReq, kAberta})
            < 1) {
            m_p.Mensagens().Informacao(s(kCongelada), kInformacao);
            return false;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    return true;
}

double TReqProd::TotalRequisitado(int iCodReq)
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT COALESCE(SUM(CM_QTD_REQ), 0) FROM TAB_ITE_REQ WHERE CM_COD_REQ = ?"), {iCodReq})
        .toDouble();
}

// A null quantity counts as 0. Call it before MarcaRequisitada: once the status is "RQ" the
// condition matches nothing and 0 is returned. There is no catch here, so a TErroBanco reaches the
// caller.
int TReqProd::RemoveZerados(int iCodReq)
{
    return ExecutaComando(m_p.DBAUTO(),
                          s("DELETE FROM TAB_ITE_REQ WHERE CM_COD_REQ = ? AND COALESCE(CM_QTD_REQ, 0) = 0") + s(kSeAbertaReq),
                          {iCodReq, kAberta});
}

// Shows no notice on false, leaving that to the caller, and does not catch TErroBanco.
bool TReqProd::MarcaRequisitada(int iCodReq)
{
    return ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_REQ_PROD SET CM_STA_TUS = ? WHERE CM_COD_REQ = ? AND CM_STA_TUS = ?"),
                          {kRequisitada, iCodReq, kAberta})
           == 1;
}

// Checks the items as stored, replacing the withdrawn quantity where the map has one; an item
// missing from the map is tested with its saved dBax. It stops at the first bad item, before
// anything is written.
bool TReqProd::confereRetiradas(int iCodReq, const QMap<int, double>& retiradas)
{
    IMensagens& msg = m_p.Mensagens();
    for (const TItem& i : Itens(iCodReq)) {
        const double d = retiradas.value(i.iCodIteReq, i.dBax);
        if (d < 0) {
            msg.Informacao(s("A quantidade baixada não pode ser menor que zero."), kInformacao);
            return false;
        }
        // The limit is what was asked for, not CM_QTD_MAX: with 2 requested, 2.004 passes and 2.01
        // is refused.
        if (d > i.dReq + kMeioCentesimoReq) {
            msg.Informacao(s("A quantidade baixada não pode ser maior que a quantidade requisitada."), kInformacao);
            return false;
        }
    }
    return true;
}

// Accepts both "AB" and "RQ", because it asks only for a missing write-off date, and leaves the
// status alone.
bool TReqProd::GravaRetiradas(int iCodReq, const QString& sObs, const QMap<int, double>& retiradas)
{
    if (!confereRetiradas(iCodReq, retiradas))
        return false;
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // The header goes first because its row count decides whether the items may be touched; a
        // requisition already written off leaves here without Confirma.
        if (ExecutaComando(db, s("UPDATE TAB_REQ_PROD SET CM_OBS = ? WHERE CM_COD_REQ = ? AND CM_DAT_BAX IS NULL"),
                           {ObsEmUmaLinha(sObs).left(255), iCodReq})
            < 1) {
            m_p.Mensagens().Informacao(s(kJaBaixada), kInformacao);
            return false;
        }
        // Items not in the map keep their saved quantity. The CM_COD_REQ condition keeps a key
        // from another requisition from changing that one's item.
        for (auto it = retiradas.cbegin(); it != retiradas.cend(); ++it)
            ExecutaComando(db, s("UPDATE TAB_ITE_REQ SET CM_QTD_BAX = ? WHERE CM_COD_ITE_REQ = ? AND CM_COD_REQ = ?"),
                           {it.value(), it.key(), iCodReq});
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    return true;
}

// Validates quantities and the name before opening the unit of work. An open requisition can be
// written off directly, without passing through "RQ", since only the date is tested.
bool TReqProd::Baixa(int iCodReq, const QString& sRetPor, const QString& sObs, const QMap<int, double>& retiradas)
{
    IMensagens& msg = m_p.Mensagens();
    if (!confereRetiradas(iCodReq, retiradas))
        return false;
    if (sRetPor.trimmed().isEmpty()) {
        msg.Informacao(s("O campo:\"RETIRADO POR\" - deve ser informado."), kInformacao);
        return false;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // Taken from "not written off": of two stations writing it off, one does.
        if (ExecutaComando(db,
                           s("UPDATE TAB_REQ_PROD SET CM_STA_TUS = ?, CM_DAT_BAX = ?, CM_COD_USR_BAX = ?, CM_NOM_USR_BAX = ?, "
                             "CM_RET_POR = ?, CM_OBS = ? WHERE CM_COD_REQ = ? AND CM_DAT_BAX IS NULL"),
                           {kBaixada, m_p.DataServidor(), m_p.iCodLogado, m_p.sLogado.left(100), sRetPor.trimmed().left(50),
                            ObsEmUmaLinha(sObs).left(255), iCodReq})
            < 1) {
            msg.Informacao(s(kJaBaixada), kInformacao);
            return false;
        }
        // These quantities become the dRetirada of the document's next requisition: 3 withdrawn
        // out of 5 leaves 2 to ask for.
        for (auto it = retiradas.cbegin(); it != retiradas.cend(); ++it)
            ExecutaComando(db, s("UPDATE TAB_ITE_REQ SET CM_QTD_BAX = ? WHERE CM_COD_ITE_REQ = ? AND CM_COD_REQ = ?"),
                           {it.value(), it.key(), iCodReq});
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    return true;
}

} // namespace ReqProd
