#include "stock/Devolucoes.h"

#include "core/StatusLoteNFe.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {
constexpr int kTamNumDev = 10;

// The conditions of the period and the number; the values go to `valores` in their order.
QString condicoesDevolucoes(const Devolucoes::TFiltro& f, QVariantList& valores)
{
    QStringList c;
    if (!f.bSemFiltro) {
        c << QStringLiteral("D.CM_DAT_DEV BETWEEN ? AND ?");
        valores << f.inicio << f.termino;
    }
    const QString num = f.sNumero.trimmed();
    if (!num.isEmpty()) {
        c << QStringLiteral("D.CM_NUM_DEV LIKE ?");
        // LIKE's wildcards typed by the user are taken as themselves.
        QString lit = num;
        lit.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        valores << (f.bComeca ? QString() : QStringLiteral("%")) + lit + QStringLiteral("%");
        c.last() += QStringLiteral(" ESCAPE '\\'");
    }
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

// "One of the NF-e of the return sColunaDev is held by the authority"; its status codes go to
// `valores` in their order.
QString naAutoridadeDevolucoes(const QString& sColunaDev, QVariantList& valores)
{
    const QStringList codigos = CodigosStatusLoteNFeNaAutoridade();
    for (const QString& c : codigos)
        valores << c;
    return QStringLiteral("EXISTS (SELECT 1 FROM TAB_CTR_DANFE C JOIN TAB_LOTE_DANFE L ON L.CM_COD_DANFE = C.CM_COD_DANFE "
                          "WHERE C.CM_COD_DEV = %1 AND L.CM_STA_TUS IN (%2))")
        .arg(sColunaDev, Sql::Marcadores(codigos.size()));
}

// The return a line belongs to; -1 when the line is gone.
int devolucaoDaLinha(const QSqlDatabase& db, int iCodIteDev)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CM_COD_DEV FROM TAB_ITE_DEV WHERE CM_COD_ITE_DEV = ?"));
    q.addBindValue(iCodIteDev);
    Executa(q);
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : -1;
}
} // namespace

const QString TDevolucoes::kSemFornecedor = s("O fornecedor deve ser selecionado.");
const QString TDevolucoes::kPresa =
    s("Existe uma NF-e enviada ou autorizada anexa a essa devolução, portanto essa devolução não pode ser alterada.");

QString Devolucoes::NumeroDeEntrada(int iCodFor, int iCodDev)
{
    const QString n = QString::number(iCodFor) + QLatin1Char('_') + QString::number(iCodDev);
    return n.size() <= kTamNumDev ? n : QString::number(iCodDev);
}

TDevolucoes::TDevolucoes(TDMPrincipal& principal) : m_p(principal) {}

bool TDevolucoes::Presa(int iCodDev)
{
    QVariantList valores{iCodDev};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DEV D WHERE D.CM_COD_DEV = ? AND ")
              + naAutoridadeDevolucoes(QStringLiteral("D.CM_COD_DEV"), valores));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

bool TDevolucoes::reserva(int iCodDev)
{
    // A write of its own on the header row: decided on what is stored now, and the row stays
    // taken until this unit ends.
    QVariantList valores{iCodDev};
    const QString presa = naAutoridadeDevolucoes(QStringLiteral("D.CM_COD_DEV"), valores);
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_CAD_DEV D SET D.CM_COD_STA_TUS = D.CM_COD_STA_TUS "
                                         "WHERE D.CM_COD_DEV = ? AND NOT ")
                              + presa,
                          valores)
           > 0;
}

void TDevolucoes::recusa(int iCodDev)
{
    const bool bExiste =
        iCodDev > 0 && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {iCodDev}).toInt() > 0;
    m_p.Mensagens().Aviso(bExiste ? kPresa : s("A devolução não foi encontrada: outra estação pode tê-la excluído."), kAviso);
}

QList<Devolucoes::TCabecalho> TDevolucoes::Filtra(const Devolucoes::TFiltro& f)
{
    QVariantList valores;
    const QString presa = naAutoridadeDevolucoes(QStringLiteral("D.CM_COD_DEV"), valores);
    QString onde = condicoesDevolucoes(f, valores);
    const int iStatus = (f.sStatus.isEmpty() || f.sStatus == QLatin1String("TODOS")) ? 0 : CodigoStatus(f.sStatus);
    if (iStatus != 0) {
        onde += (onde.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                QStringLiteral("D.CM_COD_STA_TUS = ?");
        valores << iStatus;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT D.CM_COD_DEV, D.CM_NUM_DEV, D.CM_DAT_DEV, D.CM_COD_FOR, F.CM_RAZ_SOC, "
                             "D.CM_COD_STA_TUS, S.CM_STA_TUS, CASE WHEN ") + presa + QStringLiteral(" THEN 1 ELSE 0 END "
                             "FROM TAB_CAD_DEV D "
                             "LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = D.CM_COD_FOR "
                             "LEFT JOIN TAB_STA_TUS_DEV S ON S.CM_COD_STA_TUS = D.CM_COD_STA_TUS") +
              onde + QStringLiteral(" ORDER BY D.CM_DAT_DEV DESC, D.CM_NUM_DEV"));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    QList<Devolucoes::TCabecalho> r;
    while (q.next()) {
        Devolucoes::TCabecalho c;
        c.iCodDev = q.value(0).toInt();
        c.sNumDev = q.value(1).toString();
        c.data = q.value(2).toDate();
        c.iCodFor = q.value(3).isNull() ? -1 : q.value(3).toInt();
        c.sFornecedor = q.value(4).toString();
        c.iCodStatus = q.value(5).isNull() ? -1 : q.value(5).toInt();
        c.sStatus = q.value(6).toString();
        c.bPresa = q.value(7).toInt() == 1;
        r << c;
    }
    return r;
}

int TDevolucoes::Conta(const Devolucoes::TFiltro& f)
{
    QVariantList valores;
    const QString onde = condicoesDevolucoes(f, valores);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DEV D") + onde);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

QString TDevolucoes::Confere(const QString& sNumDev, int iCodFor, const QDate& data)
{
    if (sNumDev.trimmed().isEmpty())
        return s("O número da devolução deve ser preenchido.");
    if (iCodFor <= 0)
        return kSemFornecedor;
    if (!data.isValid())
        return s("A data da devolução deve ser preenchida.");
    return {};
}

int TDevolucoes::Salva(const Devolucoes::TCabecalho& c)
{
    const QString erro = Confere(c.sNumDev, c.iCodFor, c.data);
    if (!erro.isEmpty()) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return -1;
    }
    const QVariant status = c.iCodStatus > 0 ? QVariant(c.iCodStatus) : QVariant(QMetaType(QMetaType::Int));
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        int cod = c.iCodDev;
        if (cod < 1) {
            cod = m_p.InsereIncrementa(QStringLiteral("TAB_CAD_DEV"), QStringLiteral("CM_COD_DEV"),
                                       QStringLiteral("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV, CM_DAT_DEV, "
                                                      "CM_COD_FOR, CM_COD_STA_TUS) VALUES (:CHAVE, :NUM, :DAT, :FOR, :STA)"),
                                       {{QStringLiteral("NUM"), c.sNumDev.trimmed()},
                                        {QStringLiteral("DAT"), c.data},
                                        {QStringLiteral("FOR"), c.iCodFor},
                                        {QStringLiteral("STA"), status}});
            if (cod < 1) {
                m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
                return -1;
            }
        } else {
            // A bound return keeps its number, date and supplier: only its status is written.
            QVariantList valores{c.sNumDev.trimmed(), c.data, c.iCodFor, status, cod};
            const QString presa = naAutoridadeDevolucoes(QStringLiteral("D.CM_COD_DEV"), valores);
            valores << c.sNumDev.trimmed() << c.data << c.iCodFor;
            const int n = ExecutaComando(m_p.DBAUTO(),
                                         QStringLiteral("UPDATE TAB_CAD_DEV D SET D.CM_NUM_DEV = ?, D.CM_DAT_DEV = ?, "
                                                        "D.CM_COD_FOR = ?, D.CM_COD_STA_TUS = ? WHERE D.CM_COD_DEV = ? AND "
                                                        "(NOT ")
                                             + presa
                                             + QStringLiteral(" OR (D.CM_NUM_DEV IS NOT DISTINCT FROM ? AND D.CM_DAT_DEV IS NOT "
                                                              "DISTINCT FROM ? AND D.CM_COD_FOR IS NOT DISTINCT FROM ?))"),
                                         valores);
            if (n < 1) {
                recusa(cod);
                return -1;
            }
        }
        // Every line leaves on its return's date.
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_ITE_DEV SET CM_DAT_SAI = ? WHERE CM_COD_DEV = ? "
                                      "AND CM_DAT_SAI IS DISTINCT FROM ?"),
                       {c.data, cod, c.data});
        uow.Confirma();
        return cod;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Não foi possível salvar a devolução: ") + QString::fromUtf8(e.what()), kAviso);
        return -1;
    }
}

QStringList TDevolucoes::Status()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_STA_TUS FROM TAB_STA_TUS_DEV ORDER BY CM_COD_STA_TUS"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

int TDevolucoes::CodigoStatus(const QString& sStatus)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_STA_TUS FROM TAB_STA_TUS_DEV WHERE CM_STA_TUS = ? "
                             "ORDER BY CM_COD_STA_TUS"));
    q.addBindValue(sStatus);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

bool TDevolucoes::StatusEmUso(int iCodStatus)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_STA_TUS = ?"));
    q.addBindValue(iCodStatus);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

QList<Devolucoes::TLinha> TDevolucoes::Linhas(int iCodDev)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT I.CM_COD_ITE_DEV, I.CM_COD_EST, I.CM_COD_PROD, I.CM_DES_PROD, I.CM_QTD_PEC, "
                             "I.CM_VAL_UNI, I.CM_VAL_TOT, FB.CM_DES_FAB FROM TAB_ITE_DEV I "
                             "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                             "LEFT JOIN TAB_CAD_FAB FB ON FB.CM_COD_FAB = P.CM_COD_FAB "
                             "WHERE I.CM_COD_DEV = ? ORDER BY I.CM_COD_ITE_DEV"));
    q.addBindValue(iCodDev);
    Executa(q);
    QList<Devolucoes::TLinha> r;
    while (q.next()) {
        Devolucoes::TLinha l;
        l.iCodIteDev = q.value(0).toInt();
        l.iCodEst = q.value(1).isNull() ? -1 : q.value(1).toInt();
        l.sCodProd = q.value(2).toString();
        l.sDesProd = q.value(3).toString();
        l.dQtd = q.value(4).toDouble();
        l.valorUni = TCentavos::DeColuna(q.value(5));
        l.valorTot = TCentavos::DeColuna(q.value(6));
        l.sFabricante = q.value(7).toString();
        r << l;
    }
    return r;
}

TCentavos TDevolucoes::Total(int iCodDev)
{
    TCentavos t;
    for (const Devolucoes::TLinha& l : Linhas(iCodDev))
        if (l.dQtd != 0)
            t += l.valorTot;
    return t;
}

bool TDevolucoes::IncluiItem(int iCodDev, const QString& sQtd, int iCodEst, TCentavos valor)
{
    IMensagens& msg = m_p.Mensagens();
    double dQtd = 0;
    if (!Texto::LeNumero(sQtd, dQtd) || !std::isfinite(dQtd)) {
        msg.Aviso(s("Quantidade inválida!"), kAviso);
        return false;
    }
    if (Presa(iCodDev)) {
        msg.Aviso(kPresa, kAviso);
        return false;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_STA_TUS, CM_COD_FOR, CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"));
    q.addBindValue(iCodEst);
    Executa(q);
    if (!q.next()) {
        msg.Aviso(s("Nenhum item encontrado."), kAviso);
        return false;
    }
    const QString codFor = q.value(1).toString();
    const QString desProd = q.value(2).toString();
    if (q.value(0).toString().trimmed() == QLatin1String("IN") &&
        msg.Pergunta(s("O produto a ser inserido nos itens da nota, está inativo. Deseja ativa-lo?"), kPergunta)) {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_STA_TUS = 'AT' WHERE CM_COD_EST = ?"),
                       {iCodEst});
        msg.Informacao(s("O produto foi ativado."), kInformacao);
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (!reserva(iCodDev)) {
            recusa(iCodDev);
            return false;
        }
        QSqlQuery e(m_p.DBAUTO());
        e.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_ITE_DEV, CM_QTD_PEC, CM_VAL_UNI FROM TAB_ITE_DEV "
                                 "WHERE CM_COD_DEV = ? AND CM_COD_EST = ? ORDER BY CM_COD_ITE_DEV"));
        e.addBindValue(iCodDev);
        e.addBindValue(iCodEst);
        Executa(e);
        if (e.next()) {
            msg.Informacao(s("Esse produto já foi incluído nessa devolução, portanto a quantidade informada será "
                             "acrescida a quantidade existente, sem alterações no valor do produto na devolução."),
                           kInformacao);
            const double nova = e.value(1).toDouble() + dQtd;
            const TCentavos uni = TCentavos::DeColuna(e.value(2));
            ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("UPDATE TAB_ITE_DEV SET CM_QTD_PEC = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_DEV = ?"),
                           {nova, uni.Vezes(nova).ParaColuna(), e.value(0)});
        } else {
            const int cod = m_p.InsereIncrementa(
                QStringLiteral("TAB_ITE_DEV"), QStringLiteral("CM_COD_ITE_DEV"),
                QStringLiteral("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_COD_PROD, "
                               "CM_DES_PROD, CM_VAL_UNI, CM_QTD_PEC, CM_VAL_TOT, CM_DAT_SAI) "
                               "SELECT :CHAVE, D.CM_COD_DEV, :EST, :COD, :DESCRICAO, :UNI, :QTD, :TOT, D.CM_DAT_DEV "
                               "FROM TAB_CAD_DEV D WHERE D.CM_COD_DEV = :DEV"),
                {{QStringLiteral("EST"), iCodEst},
                 {QStringLiteral("COD"), codFor},
                 {QStringLiteral("DESCRICAO"), desProd},
                 {QStringLiteral("UNI"), valor.ParaColuna()},
                 {QStringLiteral("QTD"), dQtd},
                 {QStringLiteral("TOT"), valor.Vezes(dQtd).ParaColuna()},
                 {QStringLiteral("DEV"), iCodDev}});
            if (cod < 1) {
                msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
                return false;
            }
        }
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível incluir o item: ") + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
}

int TDevolucoes::IncluiNaoCadastrado(int iCodDev, const QString& sDescricao)
{
    const QString des = sDescricao.trimmed().toUpper();
    if (des.isEmpty())
        return -1;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (!reserva(iCodDev)) {
            recusa(iCodDev);
            return -1;
        }
        const int cod = m_p.InsereIncrementa(
            QStringLiteral("TAB_ITE_DEV"), QStringLiteral("CM_COD_ITE_DEV"),
            QStringLiteral("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_COD_PROD, CM_DES_PROD, "
                           "CM_VAL_UNI, CM_QTD_PEC, CM_VAL_TOT, CM_DAT_SAI) "
                           "SELECT :CHAVE, D.CM_COD_DEV, -1, '', :DESCRICAO, 0, 1, 0, D.CM_DAT_DEV "
                           "FROM TAB_CAD_DEV D WHERE D.CM_COD_DEV = :DEV"),
            {{QStringLiteral("DESCRICAO"), des}, {QStringLiteral("DEV"), iCodDev}});
        if (cod < 1) {
            m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
            return -1;
        }
        uow.Confirma();
        return cod;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Não foi possível incluir o item: ") + QString::fromUtf8(e.what()), kAviso);
        return -1;
    }
}

bool TDevolucoes::SalvaLinha(const Devolucoes::TLinha& l)
{
    if (!(l.dQtd > 0) || !std::isfinite(l.dQtd)) {
        m_p.Mensagens().Aviso(s("A Quantidade deve ser maior que zero."), kAviso);
        return false;
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        const int iCodDev = devolucaoDaLinha(m_p.DBAUTO(), l.iCodIteDev);
        if (!reserva(iCodDev)) {
            recusa(iCodDev);
            return false;
        }
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_ITE_DEV I SET CM_QTD_PEC = ?, CM_VAL_UNI = ?, CM_VAL_TOT = ?, "
                                      "CM_COD_PROD = ?, "
                                      "CM_DES_PROD = COALESCE((SELECT P.CM_DES_PROD FROM TAB_CAD_PROD P "
                                      "WHERE P.CM_COD_EST = I.CM_COD_EST), ?), "
                                      "CM_DAT_SAI = (SELECT D.CM_DAT_DEV FROM TAB_CAD_DEV D WHERE D.CM_COD_DEV = I.CM_COD_DEV) "
                                      "WHERE CM_COD_ITE_DEV = ?"),
                       {l.dQtd, l.valorUni.ParaColuna(), l.valorUni.Vezes(l.dQtd).ParaColuna(), l.sCodProd,
                        l.sDesProd, l.iCodIteDev});
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Não foi possível salvar o item: ") + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
}

bool TDevolucoes::ExcluiLinha(int iCodIteDev)
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        const int iCodDev = devolucaoDaLinha(m_p.DBAUTO(), iCodIteDev);
        if (!reserva(iCodDev)) {
            recusa(iCodDev);
            return false;
        }
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_ITE_DEV WHERE CM_COD_ITE_DEV = ?"), {iCodIteDev});
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Não foi possível excluir o item: ") + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
}

bool TDevolucoes::Exclui(int iCodDev)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodDev < 1) {
        msg.Aviso(s("Nenhuma devolução selecionada para ser excluída."), kAviso);
        return false;
    }
    // Every NF-e ever bound to the return must be cancelled: a replaced one is, the newest may not be.
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT C.CM_COD_DANFE, L.CM_STA_TUS FROM TAB_CTR_DANFE C "
                             "LEFT JOIN TAB_LOTE_DANFE L ON L.CM_COD_DANFE = C.CM_COD_DANFE "
                             "WHERE C.CM_COD_DEV = ?"));
    q.addBindValue(iCodDev);
    Executa(q);
    bool temLink = false;
    bool todasCanceladas = true;
    while (q.next()) {
        temLink = true;
        if (q.value(1).toString().trimmed() != Codigo(TStatusLoteNFe::Cancelada))
            todasCanceladas = false;
    }
    if (temLink && !todasCanceladas) {
        msg.Aviso(s("Existe um documento de NFE anexo a essa devolução, portanto essa devolução não pode ser excluída."),
                  kAviso);
        return false;
    }
    if (temLink && !msg.Pergunta(s("Existe um documento de NFE(Cancelada) anexo a essa devolução. Deseja apagar essa "
                                   "devolução?"),
                                 kAviso))
        return false;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        // Taken again on what is stored now: another station may have made an NF-e of the
        // return while the question was open, and that NF-e must keep its return.
        if (ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("UPDATE TAB_CAD_DEV D SET D.CM_COD_STA_TUS = D.CM_COD_STA_TUS WHERE D.CM_COD_DEV = ? "
                                          "AND NOT EXISTS (SELECT 1 FROM TAB_CTR_DANFE C LEFT JOIN TAB_LOTE_DANFE L "
                                          "ON L.CM_COD_DANFE = C.CM_COD_DANFE WHERE C.CM_COD_DEV = D.CM_COD_DEV "
                                          "AND COALESCE(TRIM(L.CM_STA_TUS), '') <> ?)"),
                           {iCodDev, Codigo(TStatusLoteNFe::Cancelada)})
            != 1) {
            if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {iCodDev}).toInt() > 0)
                msg.Aviso(s("Existe um documento de NFE anexo a essa devolução, portanto essa devolução não pode ser excluída."),
                          kAviso);
            else
                msg.Aviso(s("A devolução não foi encontrada: outra estação pode tê-la excluído."), kAviso);
            return false;
        }
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_ITE_DEV WHERE CM_COD_DEV = ?"), {iCodDev});
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {iCodDev});
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível excluir a devolução: ") + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
}
