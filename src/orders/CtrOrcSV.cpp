#include "orders/CtrOrcSV.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QStringList>

const QString TCtrOrcSV::kEmAberto = Codigo(TStatusDocumento::EmAberto);
const QString TCtrOrcSV::kCancelada = Codigo(TStatusDocumento::Cancelada);

namespace {

// The conditions of the list and of its totals, joined with AND; values appended in order.
QString condicaoCtrOrcSV(const TCtrOrcSV::TFiltro& f, QVariantList& valores)
{
    using T = TCtrOrcSV;
    QStringList onde{QStringLiteral("O.CM_TIP = 'OC'")};
    if (f.origem == T::TOrigem::Cadastrados) {
        onde << QStringLiteral("O.CM_TIP_ORC = 'CLI'");
        if (f.iCodCliSel > 1) {
            onde << QStringLiteral("O.CM_COD_CLI = ?");
            valores << f.iCodCliSel;
        }
    } else {
        onde << QStringLiteral("O.CM_TIP_ORC = 'AVU'");
    }
    if (f.status == T::TStatus::EmAberto) {
        onde << QStringLiteral("O.CM_STA_TUS = ?");
        valores << TCtrOrcSV::kEmAberto;
    } else if (f.status == T::TStatus::Cancelados) {
        onde << QStringLiteral("O.CM_STA_TUS = ?");
        valores << TCtrOrcSV::kCancelada;
    }
    if (f.iCodSituacao != 0) {
        onde << QStringLiteral("O.CM_COD_SITUACAO = ?");
        valores << f.iCodSituacao;
    }
    const QString vec = f.sVec.trimmed();
    if (!vec.isEmpty())
        onde << FiltroLike::Condicao(f.buscaVec == T::TBuscaVec::Veiculo ? QStringLiteral("O.CM_VEC") : QStringLiteral("O.CM_PLC_VEC"),
                                     QLatin1Char('%') + vec + QLatin1Char('%'), valores);
    if (!f.bSemFiltro) {
        onde << QStringLiteral("O.CM_DAT_ENT BETWEEN ? AND ?");
        valores << f.dIni << f.dFim;
    }
    return onde.join(QStringLiteral(" AND "));
}

// An amount column summed (read back in cents); a row without the value counts as 0.
QString somaCtrOrcSV(const QString& expressao, const char* nome)
{
    return QStringLiteral("COALESCE(SUM(") + expressao + QStringLiteral("), 0) ") + QString::fromLatin1(nome);
}

} // namespace

TCtrOrcSV::TCtrOrcSV(TDMPrincipal& principal) : m_p(principal) {}

TCtrOrcSV::TConsulta TCtrOrcSV::Lista(const TFiltro& f)
{
    TConsulta c;
    c.sSql = QStringLiteral(
                 "SELECT O.CM_NOM_CLI, O.CM_NUM_OS, O.CM_VEC, O.CM_PLC_VEC, O.CM_DAT_ENT, O.CM_VAL_PCS, O.CM_VAL_SVS, "
                 "COALESCE(O.CM_VAL_DES, 0) + COALESCE(O.CM_DES_PC, 0) + COALESCE(O.CM_DES_SV, 0) AS DESCONTOS, "
                 "O.CM_VAL_TOT, O.CM_OBS_IMP, COALESCE(S.CM_SITUACAO, '') AS SITUACAO, O.* FROM TAB_CAD_OS O "
                 "LEFT JOIN TAB_SITUACAO S ON S.CM_COD_SITUACAO = O.CM_COD_SITUACAO AND S.CM_ORC_SV = 'S' WHERE ")
             + condicaoCtrOrcSV(f, c.valores);
    switch (f.ordem) {
    case TOrdem::Entrada: c.sSql += QStringLiteral(" ORDER BY O.CM_DAT_ENT"); break;
    case TOrdem::Cliente: c.sSql += QStringLiteral(" ORDER BY O.CM_NOM_CLI"); break;
    case TOrdem::Numero: c.sSql += QStringLiteral(" ORDER BY O.CM_NUM_OS"); break;
    case TOrdem::Veiculo: c.sSql += QStringLiteral(" ORDER BY O.CM_VEC"); break;
    }
    // Rows of equal sort value keep one order from one run to the next.
    c.sSql += QStringLiteral(", O.CM_COD_OS");
    return c;
}

QSqlQuery TCtrOrcSV::AbreLista(const TFiltro& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCtrOrcSV::TConsulta TCtrOrcSV::ConsultaTotais(const TFiltro& f)
{
    TConsulta c;
    c.sSql = QStringLiteral("SELECT COUNT(*) QTDOS, ") + somaCtrOrcSV(QStringLiteral("O.CM_VAL_PCS"), "VALPC") + QStringLiteral(", ")
             + somaCtrOrcSV(QStringLiteral("O.CM_VAL_SVS"), "VALSV") + QStringLiteral(", ")
             + somaCtrOrcSV(QStringLiteral("O.CM_DES_PC"), "VALPCDES") + QStringLiteral(", ")
             + somaCtrOrcSV(QStringLiteral("O.CM_DES_SV"), "VALSVDES") + QStringLiteral(", ")
             + somaCtrOrcSV(QStringLiteral("O.CM_VAL_DES"), "DESCONTO") + QStringLiteral(", ")
             + somaCtrOrcSV(QStringLiteral("COALESCE(O.CM_VAL_PCS, 0) + COALESCE(O.CM_VAL_SVS, 0)"), "SUBTOT")
             + QStringLiteral(", ") + somaCtrOrcSV(QStringLiteral("O.CM_VAL_TOT"), "TOTOS")
             + QStringLiteral(" FROM TAB_CAD_OS O WHERE ") + condicaoCtrOrcSV(f, c.valores);
    return c;
}

TCtrOrcSV::TTotais TCtrOrcSV::Totais(const TFiltro& f)
{
    const TConsulta c = ConsultaTotais(f);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
    TTotais t;
    if (q.next()) {
        t.iQtd = q.value(0).toLongLong();
        t.iPecas = TCentavos::DeColuna(q.value(1));
        t.iServicos = TCentavos::DeColuna(q.value(2));
        t.iPecasDes = TCentavos::DeColuna(q.value(3));
        t.iServicosDes = TCentavos::DeColuna(q.value(4));
        t.iDesconto = TCentavos::DeColuna(q.value(5));
        t.iSubTotal = TCentavos::DeColuna(q.value(6));
        t.iTotal = TCentavos::DeColuna(q.value(7));
    }
    return t;
}

QString TCtrOrcSV::Valor(TCentavos valor)
{
    return valor.Texto();
}

QList<QPair<int, QString>> TCtrOrcSV::Situacoes()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_SITUACAO, CM_SITUACAO FROM TAB_SITUACAO "
                                                             "WHERE CM_ORC_SV = 'S' ORDER BY CM_SITUACAO, CM_COD_SITUACAO"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

QString TCtrOrcSV::NomeCliente(int iCodCli)
{
    if (iCodCli <= 1)
        return QStringLiteral("TODOS");
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
        .toString()
        .trimmed();
}

QSqlQuery TCtrOrcSV::LinhasProdutos(int iCodOS)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_VAL_UNI, CM_VAL_TOT FROM TAB_PEC_OS "
                                        "WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                         {iCodOS});
}

QSqlQuery TCtrOrcSV::LinhasServicos(int iCodOS)
{
    return Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("SELECT CM_QTD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, CM_APL_FUN, CM_VAL_SVS, CM_VAL_TOT "
                                        "FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
                         {iCodOS});
}

TCtrOrcSV::TOrdem TCtrOrcSV::OrdemDoTitulo(const QString& sTitulo, bool& bFiltra)
{
    bFiltra = true;
    if (sTitulo == s("Cliente"))
        return TOrdem::Cliente;
    if (sTitulo == s("Entrada"))
        return TOrdem::Entrada;
    if (sTitulo == s("Nrº"))
        return TOrdem::Numero;
    if (sTitulo == s("Veículo"))
        return TOrdem::Veiculo;
    bFiltra = false;
    return TOrdem::Numero;
}

TCtrOrcSV::TAlturas TCtrOrcSV::Alturas(int iAltura, bool bProdutos, bool bServicos)
{
    const int h = qMax(0, iAltura);
    const int passo = h * 21 / 100;
    TAlturas a;
    a.iOrcamentos = h * 52 / 100;
    if (bProdutos && bServicos) {
        a.iProdutos = passo;
        a.iServicos = passo;
    } else if (bProdutos) {
        a.iProdutos = 2 * passo;
    } else if (bServicos) {
        a.iServicos = 2 * passo;
    } else {
        a.iOrcamentos += 2 * passo;
    }
    return a;
}

// ---- cancelling and reopening -------------------------------------------------------------------

namespace {
// What differs between cancelling and reopening: the status it starts from and goes to, the
// right, the texts and the log events of customer and walk-in budgets.
struct TAcaoCtrOrcSV {
    const QString& sDe;
    const QString& sPara;
    int iTela;
    const char* sSoDe;
    const char* sPergunta;
    const char* sFeito;
    const char* sEvento;
    const char* sEventoAvulso;
    const char* sDescAvulso;
};
} // namespace

bool TCtrOrcSV::Cancela(const TOrcamento& o)
{
    return acao(o, true);
}

bool TCtrOrcSV::Reabre(const TOrcamento& o)
{
    return acao(o, false);
}

bool TCtrOrcSV::acao(const TOrcamento& o, bool bCancela)
{
    static const TAcaoCtrOrcSV cancela{kEmAberto, kCancelada, kTelaCancelar,
                                       "Você só pode cancelar um ORÇAMENTO com situação: EM ABERTO.",
                                       "Deseja CANCELAR esse ORÇAMENTO?", "O ORÇAMENTO foi CANCELADO.",
                                       "CANCELOU ORÇAMENTO:", "CANCELOU ORÇAMENTO AVULSO:", "AVULSO"};
    static const TAcaoCtrOrcSV reabre{kCancelada, kEmAberto, kTelaReabrir,
                                      "Você só pode REABRIR um ORÇAMENTO com situação: CANCELADO.",
                                      "Deseja REABRIR esse ORÇAMENTO?", "O ORÇAMENTO foi REABERTO.",
                                      "REABRIU ORÇAMENTO:", "REABRIU ORÇAMENTO AVULSO:", "AVULSO;"};
    const TAcaoCtrOrcSV& a = bCancela ? cancela : reabre;
    IMensagens& msg = m_p.Mensagens();
    if (o.iCodOS <= 0)
        return false;
    if (o.sStatus.trimmed() != a.sDe) {
        msg.Informacao(s(a.sSoDe), kInformacao);
        return false;
    }
    if (!m_p.TemAutorizacao(a.iTela))
        return false;
    if (!msg.Pergunta(s(a.sPergunta), kPergunta))
        return false;
    if (!move(o, a.sPara))
        return false;
    const bool avulso = o.sTipOrc.trimmed() == QLatin1String("AVU");
    m_p.RegistraLOGOS(s(avulso ? a.sEventoAvulso : a.sEvento) + QString::number(o.iNumOS),
                      avulso ? s(a.sDescAvulso) : QStringLiteral("CodCli:%1;").arg(o.iCodCli));
    msg.Aviso(s(a.sFeito), kAviso);
    return true;
}

// The budget taken from the status the list showed to sPara, in one unit of work; a budget that
// another station moved, converted or deleted meanwhile is told and left as it is.
bool TCtrOrcSV::move(const TOrcamento& o, const QString& sPara)
{
    QSqlDatabase db = m_p.DBAUTO();
    const bool avulso = o.sTipOrc.trimmed() == QLatin1String("AVU");
    QString tipo, gravado;
    bool movido = false;
    try {
        TUnitOfWork u(db);
        const QString sql = avulso && sPara == kEmAberto
                                ? QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ?, CM_NAO_APR = 'False' "
                                                 "WHERE CM_COD_OS = ? AND CM_TIP = 'OC' AND CM_STA_TUS = ?")
                                : QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? AND CM_TIP = 'OC' AND CM_STA_TUS = ?");
        const int linhas = Sql::Consulta(db, sql, {sPara, o.iCodOS, o.sStatus.trimmed()}).numRowsAffected();
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_TIP, CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {o.iCodOS});
        if (q.next()) {
            tipo = q.value(0).toString().trimmed();
            gravado = q.value(1).toString().trimmed();
        }
        // The status trigger may keep the old status: then nothing moved.
        if (linhas == 1 && gravado == sPara) {
            u.Confirma();
            movido = true;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (movido)
        return true;
    IMensagens& msg = m_p.Mensagens();
    if (tipo.isEmpty())
        msg.Aviso(s("Esse ORÇAMENTO foi excluído em outro computador.\rA lista será atualizada."), kAviso);
    else if (tipo != QLatin1String("OC"))
        msg.Aviso(s("Esse orçamento já foi efetivado e transformado em OS."), kAviso);
    else if (gravado != o.sStatus.trimmed())
        msg.Aviso(s("A situação desse ORÇAMENTO foi alterada em outro computador para: ") + (gravado.isEmpty() ? s("(em branco)") : gravado) +
                      s(".\rNada foi alterado. A lista será atualizada."),
                  kAviso);
    else
        msg.Aviso(s("Esse ORÇAMENTO não pôde ser alterado para: ") + sPara + s(".\rA lista será atualizada."), kAviso);
    return false;
}
