#include "invoicing/MovFatura.h"

#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/MovimentosCaixa.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

namespace {

// The bleed kind that takes a payment kind's receipts out of the register; empty for the kinds
// no bleed takes.
QString tipoSangriaMovFatura(const QString& sTipoPgt)
{
    if (sTipoPgt == Codigo(TFormaPagamento::Dinheiro))
        return Codigo(TTipoMovimentoCaixa::SangriaDinheiro);
    if (sTipoPgt == Codigo(TFormaPagamento::Cartao))
        return Codigo(TTipoMovimentoCaixa::SangriaCartao);
    if (sTipoPgt == Codigo(TFormaPagamento::Cheque))
        return Codigo(TTipoMovimentoCaixa::SangriaCheque);
    return {};
}

// A bank-side row of the cash desk mirroring movement iCodMovCxa (-1 none).
TLinhaDinheiro contaCaixaMovFatura(const QDate& data, const QString& sRefRen, const QString& sObs, const QString& sTipo,
                                   TCentavos valor, int iCodBco, int iCodMovCxa)
{
    TLinhaDinheiro conta = TRazao::LinhaCaixa(data, sRefRen, sObs, sTipo, valor, iCodBco);
    conta.Define(QStringLiteral("CM_COD_MOV_CXA"), iCodMovCxa);
    return conta;
}

int insereLinhaMovFatura(TDMPrincipal& p, const QString& sTabela, const QString& sCampo, const QVariantMap& valores)
{
    QString erro;
    const int iCod = p.InsereLinhaIncrementa(sTabela, sCampo, valores, &erro);
    if (iCod == -1)
        throw TErroBanco(erro);
    return iCod;
}

} // namespace

TFrmQuerys1& TMovFatura::querys()
{
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    return *m_p.DM1;
}

void TMovFatura::RegistraCorrecao(int iCodCxaCorrecao, const QString& sDescricao, TCentavos valor, const QString& sTipo)
{
    TUnitOfWork::Exige(m_p.DBAUTO(), "TMovFatura::RegistraCorrecao");
    TUnitOfWork u(m_p.DBAUTO());
    // A long description keeps its start rather than losing the whole correction.
    insereLinhaMovFatura(m_p, QStringLiteral("TAB_CORRECOES_CAIXA"), QStringLiteral("CM_COD_CORRECAO"),
                         {{QStringLiteral("CM_COD_CXA"), iCodCxaCorrecao},
                          {QStringLiteral("CM_DES_CRI"), sDescricao.left(100)},
                          {QStringLiteral("CM_TIP_PGT"), sTipo},
                          {QStringLiteral("CM_VAL_PGT"), valor.ParaColuna()},
                          {QStringLiteral("CM_DAT_COR"), m_p.DataHoraServidor()},
                          {QStringLiteral("CM_COD_USR"), m_p.iCodLogado}});
    u.Confirma();
}

int TMovFatura::insereMovimento(int iCodCxaMov, int iCodDiaMov, const QDateTime& data, const QString& sTipoMov,
                                const QString& sObs, TCentavos valor, int iCodFatura, int iCodPgt)
{
    TMovimentoCaixa m = TMovimentoCaixa::DoDia(iCodCxaMov, iCodDiaMov, sTipoMov, sObs, valor, iCodFatura, iCodPgt);
    m.data = data;
    return TMovimentosCaixa(m_p).Grava(m);
}

int TMovFatura::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura)
{
    TUnitOfWork::Exige(m_p.DBAUTO(), "TMovFatura::GravaMovCaixa");
    TUnitOfWork u(m_p.DBAUTO());
    const QDateTime data = bCorrecao ? QDateTime(sDataCorrecao, QTime(0, 0)) : m_p.DataHoraServidor();
    const int iCodMov = insereMovimento(iCodCxa, iCodDiaCxa, data, sTipoMov, sObs, valor, iCodFatura, iCodPgt);
    if (sTipoMov == Codigo(TFormaPagamento::Dinheiro) && bCorrecao && bDiaFechado) {
        // Cash must not stay in a closed register: it leaves at once for the bleed account.
        const int iCodSangria = insereMovimento(iCodCxa, iCodDiaCxa, data, Codigo(TTipoMovimentoCaixa::SangriaDinheiro), sObs,
                                                valor, iCodFatura, iCodPgt);
        m_p.AbreCfgGer();
        const int iContaSangria = m_p.QryCfgGer.Campo(QStringLiteral("CM_BCO_CTA_SANGRIA")).toInt();
        TRazao(m_p).Insere(contaCaixaMovFatura(sDataCorrecao, QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)"),
                                               QString::fromUtf8("Sangria de caixa para correçãoData:") +
                                                   Texto::DateToStr(m_p.DataServidor()),
                                               TRazao::kReceber, valor, iContaSangria >= 2 ? iContaSangria : 1,
                                               iCodSangria));
    }
    u.Confirma();
    return iCodMov;
}

void TMovFatura::GravaMovimentoFatura(const QString& sTipoMov, TCentavos valor, int iCodPgt)
{
    TUnitOfWork::Exige(m_p.DBAUTO(), "TMovFatura::GravaMovimentoFatura");
    if (m_p.bSemCaixa || bFaturaSemCaixa)
        return;
    if (bCorrecao && !bCaixaAuto) {
        GravaMovCaixa(sTipoMov, QStringLiteral(""), valor, iCodPgt, icodFatura);
        return;
    }
    TFrmQuerys1& q = querys();
    if (bCorrecao) {
        // A payment's movement goes back to the register and day that took it.
        int iCodCxaMov = iCodCxa, iCodDiaMov = iCodDiaCxa;
        if (iCodPgt >= 1) {
            QSqlQuery pgt = Sql::Consulta(
                m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CXA, CM_COD_DIA_CAIXA FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
            // A payment that names no register of its own (-1) stays with the window's.
            if (pgt.next() && pgt.value(0).toInt() >= 1 && pgt.value(1).toInt() >= 1) {
                iCodCxaMov = pgt.value(0).toInt();
                iCodDiaMov = pgt.value(1).toInt();
            }
        }
        q.GravaMovCaixa(sTipoMov, QStringLiteral(""), icodFatura, iCodPgt, valor, true, iCodCxaMov, iCodDiaMov, sDataCorrecao);
    } else if (bCaixaAuto) {
        q.GravaMovCaixa(sTipoMov, QStringLiteral(""), icodFatura, iCodPgt, valor, false, -1, -1, QDate());
    } else {
        q.GravaMovCaixaDia(iCodCxa, iCodDiaCxa, sTipoMov, QStringLiteral(""), icodFatura, iCodPgt, valor);
    }
}

void TMovFatura::seguraDia(int iCodDia)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_DIA_CXA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DIA_CXA = ?"),
                   {iCodDia});
}

QList<TMovFatura::TSangriaMovFatura> TMovFatura::sangriasPosteriores(const QString& sTipoSangria, int iCodDia, int iCodMov)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_MOV_CXA, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? "
                                               "AND CM_TIPO = ? AND CM_COD_MOV_CXA > ? ORDER BY CM_COD_MOV_CXA"),
                                {iCodDia, sTipoSangria, iCodMov});
    QList<TSangriaMovFatura> r;
    while (q.next())
        r.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(1))});
    return r;
}

void TMovFatura::linhaCorrecao(TCentavos valor)
{
    TLinhaDinheiro conta = contaCaixaMovFatura(m_p.DataServidor(), QString::fromUtf8("CORREÇÃO DE CAIXA"),
                                               QString::fromUtf8("Alteração de sangria"), TRazao::kPagar, valor, 1, -1);
    conta.Valor(QStringLiteral("CM_VAL_REAL"), valor);
    TRazao(m_p).Insere(conta);
}

void TMovFatura::contaDaSangria(int iCodMov, TCentavos reducao, bool bZera, bool bCorrige)
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT FIRST 1 CM_COD_CTA, CM_VAL_LAN FROM TAB_CAD_CTA WHERE CM_COD_MOV_CXA = ? ORDER BY CM_COD_CTA"),
        {iCodMov});
    if (q.next()) {
        const int iCodCta = q.value(0).toInt();
        const TCentavos novo = bZera ? TCentavos() : qMax(TCentavos(), TCentavos::DeColuna(q.value(1)) - reducao);
        q.finish();
        TRazao(m_p).AlteraValorLancado(iCodCta, novo);
    } else if (bCorrige) {
        linhaCorrecao(reducao);
    }
}

TCentavos TMovFatura::reduzSangrias(const QList<TSangriaMovFatura>& sangrias, TCentavos valor, const QString& sTipoSangria,
                                    int iCodCxaCorrecao, bool bRegistraNovo, bool bContas)
{
    for (const TSangriaMovFatura& sg : sangrias) {
        if (!valor.Positivo())
            break;
        const TCentavos tirado = qMin(sg.iValor, valor);
        if (!tirado.Positivo())
            continue;
        const TCentavos novo = sg.iValor - tirado;
        valor -= tirado;
        RegistraCorrecao(iCodCxaCorrecao,
                         QStringLiteral("ALTEROU SANGRIA DE ") + sg.iValor.Texto() + QStringLiteral(" PARA ") + novo.Texto(),
                         bRegistraNovo ? novo : tirado, sTipoSangria);
        TMovimentosCaixa(m_p).AlteraValor(sg.iCodMov, novo);
        // An emptied bleed leaves nothing in the bank either.
        contaDaSangria(sg.iCodMov, tirado, novo.Zero(), bContas);
    }
    return valor;
}

void TMovFatura::AjustaMovimento(const QString& sAcao, const QString& sTipoPgt, TCentavos valorNovo, TCentavos valorAnt,
                                 int iCodDiaCxaPgt, int iCodPgt)
{
    TUnitOfWork::Exige(m_p.DBAUTO(), "TMovFatura::AjustaMovimento");
    if (iCodPgt < 1) // no payment's: the change's movements carry -1
        return;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // The cash day is held first: a station adjusting the same day meanwhile (the same payment,
    // or the same later bleeds) waits, then reads what this one left, so a payment is undone once
    // and a bleed never cut twice. The day row is held rather than the movements, which the
    // other station may delete.
    seguraDia(iCodDiaCxaPgt);
    QSqlQuery primeiro = Sql::Consulta(db,
                                       QStringLiteral("SELECT FIRST 1 CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA FROM "
                                                      "TAB_MOVIMENTO_CAIXA WHERE CM_COD_PGT = ? ORDER BY CM_COD_MOV_CXA"),
                                       {iCodPgt});
    const bool bTem = primeiro.next();
    const int iCodMov = bTem ? primeiro.value(0).toInt() : -1;
    const int iCodCxaMov = bTem ? primeiro.value(1).toInt() : -1;
    const int iCodDiaMov = bTem ? primeiro.value(2).toInt() : -1;
    primeiro.finish();
    if (!bTem) {
        u.Confirma();
        return;
    }
    if (iCodDiaMov != iCodDiaCxaPgt)
        seguraDia(iCodDiaMov);

    const QString sTipoSangria = tipoSangriaMovFatura(sTipoPgt);

    if (sAcao == QLatin1String("APAGAR")) {
        if (sTipoSangria == Codigo(TTipoMovimentoCaixa::SangriaCartao)
            || sTipoSangria == Codigo(TTipoMovimentoCaixa::SangriaCheque))
            reduzSangrias(sangriasPosteriores(sTipoSangria, iCodDiaCxaPgt, iCodMov), valorAnt, sTipoSangria, iCodCxaMov, true,
                          false);
        RegistraCorrecao(iCodCxaMov, QStringLiteral("APAGOU PAGAMENTO"), valorAnt, sTipoPgt);
        // A bleed among them (a correction's cash bled on a closed day) takes its bank-side row
        // along: no money reaches the bank for a payment that is gone.
        TRazao(m_p).ApagaDosMovimentosDoPagamento(iCodPgt);
        TMovimentosCaixa(m_p).ApagaDoPagamento(iCodPgt);
        if (sTipoSangria == Codigo(TTipoMovimentoCaixa::SangriaDinheiro)) {
            const QList<TSangriaMovFatura> sangrias = sangriasPosteriores(sTipoSangria, iCodDiaCxaPgt, iCodMov);
            if (!sangrias.isEmpty()) {
                const TCentavos saldo = querys().TotaisEmCaixa(iCodCxaMov, iCodDiaCxaPgt).dTotDinCxa;
                // The later bleeds took out cash that no longer came in: they give it back, and
                // what they cannot cover is supplied.
                if (saldo.Negativo()) {
                    const TCentavos falta = reduzSangrias(sangrias, -saldo, sTipoSangria, iCodCxaMov, true, true);
                    if (falta.Positivo()) {
                        linhaCorrecao(falta);
                        const int iCodSup = querys().GravaPgtSuprimento(iCodCxa, falta);
                        insereMovimento(iCodCxaMov, iCodDiaMov, m_p.DataHoraServidor(), Codigo(TTipoMovimentoCaixa::Suprimento),
                                        QStringLiteral(""), falta, icodFatura, iCodSup);
                    }
                }
            }
        }
    } else if (sAcao == QLatin1String("VALOR")) {
        const TCentavos diferenca = valorAnt - valorNovo;
        TMovimentosCaixa(m_p).AlteraValor(iCodMov, valorNovo);
        RegistraCorrecao(iCodCxaMov,
                         QStringLiteral("ALTEROU PAGAMENTO DE ") + valorAnt.TextoSimples() + QStringLiteral(" PARA ") +
                             valorNovo.TextoSimples(),
                         diferenca, sTipoPgt);
        // Only cash that shrank is taken back from the later bleeds; more cash needs no bleed
        // changed, as the bleeds never took it out.
        if (sTipoSangria == Codigo(TTipoMovimentoCaixa::SangriaDinheiro) && diferenca.Positivo())
            reduzSangrias(sangriasPosteriores(sTipoSangria, iCodDiaCxaPgt, iCodMov), diferenca, sTipoSangria, iCodCxaMov,
                          false, true);
    }
    u.Confirma();
}
