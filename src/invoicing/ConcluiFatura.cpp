#include "invoicing/ConcluiFatura.h"

#include "fiscal/sat/ConfigSAT.h"

#include "invoicing/FrmDMImpFatura.h"
#include "invoicing/FrmDMImpValeCompra.h"
#include "invoicing/ItensAvulsos.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/MovFatura.h"
#include "invoicing/PgtFatura.h"
#include "invoicing/Sinais.h"
#include "invoicing/TrocoFinancSaida.h"
#include "invoicing/TrocoValeCompra.h"
#include "invoicing/FrmDMImpReciboFatura.h"
#include "invoicing/ValesFatura.h"
#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/Razao.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QPointer>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// The slip output options to offer after the conclusion: one per instalment group of the
// system-issued slips ("BLT" with an our-number) not yet processed, in the order of the list.
struct TGrupoBoletos {
    int iCodCli = -1;
    QString sEmail, sCodParc;
};

QList<TGrupoBoletos> gruposBoletosConclui(TDMPrincipal& p, const QList<TPagamentoFatura>& pagamentos)
{
    QList<TGrupoBoletos> grupos;
    for (const TPagamentoFatura& pg : pagamentos) {
        if (pg.sTipo != Codigo(TFormaPagamento::Boleto) || pg.bProcessado)
            continue;
        QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                    QStringLiteral("SELECT P.CM_COD_PARC, P.CM_COD_CLI, C.CM_MAIL_CLI FROM TAB_PGT_VND P "
                                                   "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = P.CM_COD_CLI WHERE P.CM_COD_PGT = ? "
                                                   "AND TRIM(COALESCE(P.CM_NOS_NUM, '')) <> ''"),
                                    {pg.iCodPgt});
        if (!q.next())
            continue;
        const QString sParc = q.value(0).toString().trimmed();
        if (sParc.isEmpty() || std::any_of(grupos.cbegin(), grupos.cend(), [&](const TGrupoBoletos& g) { return g.sCodParc == sParc; }))
            continue;
        grupos.append({q.value(1).isNull() ? -1 : q.value(1).toInt(), q.value(2).toString().trimmed(), sParc});
    }
    return grupos;
}

TFrmQuerys1& dm1Conclui(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

// The change still to give before this conclusion's vouchers: the excess of a voucher an earlier
// conclusion spent went as its change said then.
TCentavos trocoAntesDosValesConclui(TDMPrincipal& p, const TPgtFatura& r)
{
    for (const TPagamentoFatura& pg : r.Pagamentos)
        if (pg.sTipo == Codigo(TFormaPagamento::Vale) && pg.bProcessado)
            return std::max(TCentavos(), r.iTroco - ValesFatura::ExcessoResolvido(p, r.icodFatura));
    return r.iTroco;
}

} // namespace

TConcluiFatura::TConcluiFatura(TPgtFatura& recebimento) : m_p(recebimento.Principal()), r(recebimento) {}

bool TConcluiFatura::verifica()
{
    IMensagens& msg = m_p.Mensagens();
    // A discount larger than the invoice (typed here, or left larger by an item reversed) would
    // turn into change paid out of the register for nothing received.
    if (TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE "
                                                                        "CM_COD_FATURA = ?"),
                                          {r.icodFatura}))
            .Negativo()) {
        msg.Aviso(s("Não é possível concluir uma FATURA com valor menor que zero. Verifique os descontos/acréscimos."), kAviso);
        return false;
    }
    if (r.bSinal) {
        if (r.iTotalLancado.Zero()) {
            msg.Aviso(s("Nenhum valor lançado para concluir o recebimento. Clique em: CANCELAR - para cancelar o recebimento "
                        "de sinal."),
                      kAviso);
            return false;
        }
        if (r.iTotalLancar.Negativo()) {
            msg.Aviso(s("Os valores lançados são superiores aos valores da fatura. No lançamento de SINAL essa operação não "
                        "é permitida."),
                      kAviso);
            return false;
        }
    } else if (!r.SemCaixa()) {
        if (r.iTotalLancar.Positivo()) {
            msg.Aviso(s("Existem valores a serem lançados. Necessário lançar o total da fatura antes de concluir."), kAviso);
            return false;
        }
        if (r.iTotalLancar.Negativo()) {
            msg.Aviso(s("Os valores lançados são superiores aos valores da fatura. Verifique os pagamentos do tipo: PREVISTO "
                        "- pois esses não geram troco."),
                      kAviso);
            return false;
        }
    } else if (r.iTotalLancar.Positivo() && !msg.Pergunta(s("Existem valores a serem lançados. Deseja concluir?"), kPergunta)) {
        return false;
    }
    TNaoMostrar nm(m_p);
    return nm.MsgGeralNaoMostrar(2, QStringLiteral("TFrmPgtFatura"), true, QString(), s("Deseja concluir o recebimento agora?"),
                                 kPergunta);
}

bool TConcluiFatura::Executa()
{
    IMensagens& msg = m_p.Mensagens();
    r.AbrePagamentos();
    r.RecalcFatura();
    if (!verifica())
        return false;
    if (!ValesFatura::VerificaVales(m_p, r.icodFatura, r.iCodCxa, r.iCodDiaCxa))
        return false;
    r.AbrePagamentos();
    r.RecalcFatura();

    // The vouchers in the order of the list: the first one larger than the change still to give
    // gives its own change, as the user chooses; the others are used whole.
    TCentavos troco = trocoAntesDosValesConclui(m_p, r);
    TTrocoVale trocoVale;
    for (const TPagamentoFatura& p : r.Pagamentos) {
        if (p.sTipo != Codigo(TFormaPagamento::Vale) || p.bProcessado)
            continue;
        const TCentavos valor = p.iValor;
        if (troco.Positivo() && valor > troco) {
            const QVariant escolha = r.escolhe(QStringLiteral("TFrmTrocoValeCompra"), {{"dTroco", troco.Reais()},
                                                                                      {"iCodCli", r.Fatura.Dados.iCodCli},
                                                                                      {"bDevolucao", r.bPgtDevolucao}});
            trocoVale.iCodPgt = p.iCodPgt;
            // The dialog ends only with a choice; none read is taken as "Sem troco".
            if (escolha.canConvert<TTrocoEscolhido>()) {
                const TTrocoEscolhido e = escolha.value<TTrocoEscolhido>();
                trocoVale.sTipoTroco = e.sTipoTroco.isEmpty() ? QStringLiteral("Sem troco") : e.sTipoTroco;
                trocoVale.iValorTroco = e.iValorTroco;
                trocoVale.novoVale = e.novoVale;
            }
            // The change paid in cash for the voucher leaves the register like any change; the
            // rest of its ways hand no cash out.
            troco = trocoVale.sTipoTroco == QLatin1String("Em dinheiro") ? trocoVale.iValorTroco : TCentavos();
        } else if (troco.Positivo()) {
            troco -= valor;
        }
    }
    // A voucher that gave its own change leaves no excess for the deposit's rule: what it hands
    // back in cash is its change, given once.
    if (r.bSinal && troco.Positivo() && trocoVale.iCodPgt < 0) {
        if (!msg.Pergunta(s("ATENÇÃO!\nForam lançados recebimentos superiores ao valor a pagar.\nNo recebimento de SINAL, o "
                            "troco não é gerado!\nDeseja continuar?"),
                          s("AVISO - IMPORTANTE")))
            return false;
        troco = TCentavos();
    }

    // A conclusion whose commit fails (a cut connection, a refused commit) leaves the receiving as
    // it found it: the invoice read back inside the rolled-back transaction says "EM", and the
    // next try would take that for another computer's conclusion.
    const TDadosFatura dadosAntes = r.Fatura.Dados;
    const QList<TItemFatura> itensAntes = r.Fatura.Itens;
    const int diaAntes = r.iCodDiaCxa, movAutoAntes = m_p.iCodMovCxaAuto;
    // Set by the first effect after the commit: a print that fails later leaves the conclusion made.
    const auto confirmada = std::make_shared<bool>(false);
    try {
        // The change voucher, the invoice and its receipt print once the conclusion is committed
        // (the outermost unit's), never for one rolled back; they hold their own copies, since
        // this object may be gone by then.
        TUnitOfWork u(m_p.DBAUTO());
        u.AposConfirmar([confirmada] { *confirmada = true; });
        // Read before Grava marks the payments processed; the windows open after the commit,
        // before the receipt, with an opener of their own (this object may be gone by then).
        const QList<TGrupoBoletos> grupos = gruposBoletosConclui(m_p, r.Pagamentos);
        if (!grupos.isEmpty()) {
            u.AposConfirmar([&principal = m_p, grupos, abreJanela = r.AbreJanela, pai = QPointer<QWidget>(r.pai)] {
                for (const TGrupoBoletos& g : grupos) {
                    const Janelas::Propriedades props{{"iCodCli", g.iCodCli}, {"sEmail", g.sEmail}, {"sCodParc", g.sCodParc}};
                    if (abreJanela)
                        abreJanela(QStringLiteral("TFrmOptionImpBoleto"), props);
                    else
                        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmOptionImpBoleto"), principal, pai.data(), props);
                }
            });
        }
        Grava(troco, trocoVale);
        const QString sTroco = (troco + r.iTrocoDefinido).Texto();
        u.AposConfirmar([&principal = m_p, iCodVale = iCodValeTroco, bDevolucaoVale = trocoVale.novoVale.bDevolucao,
                         bPgtDevolucao = r.bPgtDevolucao, iCodFatura = r.icodFatura, dTrocoAnt = r.dTrocoAnt, sTroco] {
            if (iCodVale > 0)
                TFrmDMImpValeCompra::ImprimeEmitido(principal, iCodVale, bDevolucaoVale);
            if (!bPgtDevolucao) {
                ConcluiFatura::ImprimeFatura(principal, iCodFatura, dTrocoAnt, sTroco, false);
                ConcluiFatura::ImprimeRecibo(principal, iCodFatura, sTroco, false);
            }
        });
        u.Confirma();
    } catch (...) {
        if (!*confirmada) {
            r.Fatura.Dados = dadosAntes;
            r.Fatura.Itens = itensAntes;
            r.iCodDiaCxa = diaAntes;
            m_p.iCodMovCxaAuto = movAutoAntes;
        }
        throw;
    }
    r.iTroco = troco;
    return true;
}

void TConcluiFatura::Grava(TCentavos iTroco, const TTrocoVale& trocoVale)
{
    QSqlDatabase db = m_p.DBAUTO();
    const int iFat = r.icodFatura;
    const bool semCaixa = r.SemCaixa();
    const TCentavos lancarAntes = r.iTotalLancar, trocoAntes = r.iTroco;
    TUnitOfWork u(db);
    // Held for the whole conclusion: another station's payment or conclusion of this invoice
    // waits, and what was decided above is checked against what is stored now.
    TotaisFatura::Prende(m_p, iFat);
    const QString statusAntes = r.Fatura.Dados.sStatus;
    QSqlQuery f = Sql::Consulta(db, QStringLiteral("SELECT CM_STA_TUS, COALESCE(CM_NUM_ERO, 0) FROM TAB_FATURA "
                                                   "WHERE CM_COD_FATURA = ?"),
                                {iFat});
    if (!f.next())
        throw TErroBanco(s("A fatura não foi encontrada. Ela pode ter sido cancelada em outro computador."));
    const QString statusAgora = f.value(0).toString().trimmed();
    int iNumero = f.value(1).toInt();
    r.AbrePagamentos();
    r.RecalcFatura();
    if (statusAgora != statusAntes || r.iTotalLancar != lancarAntes || r.iTroco != trocoAntes)
        throw TErroBanco(s("Essa FATURA foi alterada ou concluída em outro computador. Verifique os recebimentos e conclua "
                           "novamente."));
    // The cash day, held against a closing on another station: a day closed since the payments
    // were typed gives way to the register's open day, and the payments go to the day their
    // movements go to.
    if (!semCaixa) {
        r.iCodDiaCxa = LancamentosFatura::DiaDoPagamento(m_p, iFat, r.iCodCxa, r.iCodDiaCxa);
        // The automatic cash's writer goes to the day this station remembers; the day held is
        // the automatic register's current one (a day rolled at midnight gave way to it), so the
        // remembered day follows it and the movements and change land beside the payments.
        if (r.bCaixaAuto && !r.bCorrecao && r.iCodCxa >= 1 && r.iCodCxa == m_p.iCodCxaAuto && r.iCodDiaCxa > 0)
            m_p.iCodMovCxaAuto = r.iCodDiaCxa;
        if (r.iCodDiaCxa > 0)
            TPagamentosVenda(m_p).LevaAoDia(iFat, r.iCodCxa, r.iCodDiaCxa);
    }

    // Number, once.
    if (iNumero <= 0) {
        iNumero = m_p.Generator(QStringLiteral("GEN_NUM_FATURA"));
        Sql::Consulta(db, QStringLiteral("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ? "
                                         "AND COALESCE(CM_NUM_ERO, 0) <= 0"),
                      {iNumero, iFat});
    }
    // The invoice's slips were issued before it had its number: their message line's mark
    // "[NUMERO]" (the slips' kNumeroDaFatura) names it now.
    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_BLT_EMI SET CM_LINHA_2 = REPLACE(CM_LINHA_2, CAST(? AS VARCHAR(10)), "
                                 "CAST(? AS VARCHAR(10))) WHERE CM_LINHA_2 CONTAINING ? AND CM_NOS_NUM IN "
                                 "(SELECT CM_NOS_NUM FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_NOS_NUM IS NOT NULL)"),
                  {s("[NUMERO]"), QString::number(iNumero), s("[NUMERO]"), iFat});

    // Vouchers.
    iCodValeTroco = -1;
    TCentavos restoVales = trocoAntesDosValesConclui(m_p, r), excessoVale;
    bool bValeGasto = false;
    for (const TPagamentoFatura& p : r.Pagamentos) {
        if (p.sTipo != Codigo(TFormaPagamento::Vale) || p.bProcessado)
            continue;
        bValeGasto = true;
        const int iVale = Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_VALE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                                        {p.iCodPgt})
                              .toInt();
        const TCentavos valor = p.iValor;
        if (p.iCodPgt == trocoVale.iCodPgt) {
            const TCentavos dado = trocoVale.sTipoTroco == QLatin1String("Sem troco") ? TCentavos() : restoVales;
            QString sTroco = trocoVale.sTipoTroco;
            if (trocoVale.novoVale.Pedido()) {
                const TValeAEmitir& n = trocoVale.novoVale;
                QString sNumero;
                iCodValeTroco =
                    ValesFatura::EmiteVale(m_p, m_p.DataServidor(), restoVales, n.iCodCli, n.sNome, n.sCnpj, n.sObs, sNumero);
                sTroco = s("Vale compra: ") + sNumero;
            }
            ValesFatura::Utiliza(m_p, iVale, valor - restoVales, dado, sTroco);
            // A deposit holds what the voucher paid of it, never the change it gave: the final
            // invoice takes this row as the deposit.
            if (r.bSinal) {
                excessoVale = restoVales;
                TPagamentosVenda(m_p).Altera(p.iCodPgt, {{QStringLiteral("CM_VAL_PGT"), (valor - restoVales).ParaColuna()}});
            }
            restoVales = TCentavos();
        } else {
            ValesFatura::Utiliza(m_p, iVale, valor, TCentavos(), QStringLiteral("Sem troco"));
            if (restoVales.Positivo())
                restoVales = std::max(TCentavos(), restoVales - valor);
        }
    }
    // A voucher spent is processed in every mode: no later conclusion spends it again (no-cash
    // mode keeps the other payments unprocessed).
    if (bValeGasto)
        TPagamentosVenda(m_p).ProcessaVales(iFat);

    // The no-cash change outflow starts again from 0.
    if (semCaixa)
        TLancamentosFinanceiros(m_p).AlteraTrocoDaFatura(iFat, TCentavos());

    // The cash change: out of the first cash payment of this conclusion that covers it, else as
    // the invoice's cash change of the day (or the no-cash outflow). A cash payment an earlier
    // conclusion processed belongs to its own day and keeps its change and finance entry.
    TCentavos resto = iTroco;
    if (resto.Positivo()) {
        QSqlQuery d = Sql::Consulta(db, QStringLiteral("SELECT FIRST 1 CM_COD_PGT, CM_VAL_PGT FROM TAB_PGT_VND "
                                                       "WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? "
                                                       "AND COALESCE(CM_PRO_CES, 'N') <> 'S' ORDER BY CM_COD_PGT"),
                                    {iFat, Codigo(TFormaPagamento::Dinheiro)});
        if (d.next() && TCentavos::DeColuna(d.value(1)) > resto) {
            const int iPgt = d.value(0).toInt();
            d.finish();
            TPagamentosVenda(m_p).Altera(iPgt, {{QStringLiteral("CM_TROCO"), resto.ParaColuna()}});
            dm1Conclui(m_p).LancaRecebimento(iPgt);
            resto = TCentavos();
        }
    }
    if (resto.Positivo()) {
        const QDateTime agora = m_p.DataHoraServidor();
        if (Sql::Consulta(db, QStringLiteral("UPDATE TAB_TROCO_DIN SET CM_COD_CXA = ?, CM_COD_DIA_CXA = ?, CM_DATA = ?, "
                                             "CM_VAL_TROCO = ? WHERE CM_COD_FATURA = ?"),
                          {r.iCodCxa, r.iCodDiaCxa, agora, resto.ParaColuna(), iFat})
                .numRowsAffected() < 1) {
            QString erro;
            if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_TROCO_DIN"), QStringLiteral("CM_COD_TROCO_DIN"),
                                          {{QStringLiteral("CM_COD_FATURA"), iFat},
                                           {QStringLiteral("CM_COD_CXA"), r.iCodCxa},
                                           {QStringLiteral("CM_COD_DIA_CXA"), r.iCodDiaCxa},
                                           {QStringLiteral("CM_DATA"), agora},
                                           {QStringLiteral("CM_VAL_TROCO"), resto.ParaColuna()}},
                                          &erro)
                < 1)
                throw TErroBanco(erro);
        }
        if (semCaixa) {
            if (TLancamentosFinanceiros(m_p).AlteraTrocoDaFatura(iFat, resto) < 1) {
                TrocoFinancSaida::InsereSaida(m_p, resto, m_p.DataServidor(), r.Fatura.Dados.iCodCli,
                                              {{QStringLiteral("CM_COD_BCO_CTA"), 1}, {QStringLiteral("CM_COD_TROCO"), iFat}});
            }
        } else {
            if (r.bCaixaAuto && r.bCorrecao && !dm1Conclui(m_p).DiaDeCaixaFechado(r.iCodCxa, r.iCodDiaCxa))
                dm1Conclui(m_p).LancaTransferenciaCaixaMigracao(
                    1, r.iCodCxa, r.iCodDiaCxa, iFat, resto, true, false, Codigo(TFormaPagamento::Troco),
                    s("Suprimento para troco: AUTOMATICO Data:") + m_p.DataServidor().toString(QStringLiteral("dd/MM/yyyy")),
                    QDateTime(r.dataCorrecao.isValid() ? r.dataCorrecao : m_p.DataServidor(), QTime(0, 0)));
            dm1Conclui(m_p).AjustaDiaCaixa(r.iCodCxa, r.iCodDiaCxa);
        }
    } else if (semCaixa) {
        TLancamentosFinanceiros(m_p).ApagaTrocoDaFatura(iFat);
    }

    // Cash movements, one per payment not yet processed.
    TMovFatura mov = r.Movimentos();
    if (!semCaixa) {
        r.AbrePagamentos();
        for (const TPagamentoFatura& p : r.Pagamentos) {
            if (r.bPgtDevolucao) {
                if (p.sTipo != Codigo(TFormaPagamento::Dinheiro) || p.bProcessado)
                    continue;
                const QDateTime agora = m_p.DataHoraServidor();
                TRazao(m_p).Insere({{QStringLiteral("CM_DES_CRI"), s("DEVOLUÇÃO")},
                                    {QStringLiteral("CM_DAT_VEN"), agora.date()},
                                    {QStringLiteral("CM_DAT_LAN"), agora.date()},
                                    {QStringLiteral("CM_JUR_OS"), 0},
                                    {QStringLiteral("CM_DES_CNT"), 0},
                                    {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
                                    {QStringLiteral("CM_REF_REN"), QStringLiteral("AJUSTE DE FATURA EM DINHEIRO")},
                                    {QStringLiteral("CM_OBS"), s("Devolução com ajuste de fatura em dinheiro Data:") +
                                                                   agora.date().toString(QStringLiteral("dd/MM/yyyy"))},
                                    {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                    {QStringLiteral("CM_TIP_CTA"), QStringLiteral("RC")},
                                    {QStringLiteral("CM_VAL_LAN"), p.iValor.ParaColuna()},
                                    {QStringLiteral("CM_COD_BCO"), 1},
                                    {QStringLiteral("CM_MOV_INT"), QStringLiteral("S")},
                                    {QStringLiteral("CM_COD_MOV_CXA"), -1}});
                continue;
            }
            static const QStringList comMovimento{Codigo(TFormaPagamento::Dinheiro), Codigo(TFormaPagamento::Cartao), Codigo(TFormaPagamento::Cheque),
                                                  Codigo(TFormaPagamento::Boleto), Codigo(TFormaPagamento::Deposito)};
            if (p.bProcessado || !comMovimento.contains(p.sTipo))
                continue;
            mov.GravaMovimentoFatura(p.sTipo, p.iValor, p.iCodPgt);
        }
        TPagamentosVenda(m_p).ProcessaPagamentos(iFat);
    }

    // The change handed out.
    if (iTroco.Positivo()) {
        QString erro;
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_TROCO"), QStringLiteral("CM_COD_TROCO"),
                                      {{QStringLiteral("CM_COD_FATURA"), iFat},
                                       {QStringLiteral("CM_VALOR"), iTroco.ParaColuna()},
                                       {QStringLiteral("CM_DATA"), m_p.DataServidor()},
                                       {QStringLiteral("CM_COD_CXA"), r.iCodCxa}},
                                      &erro)
            < 1)
            throw TErroBanco(erro);
        if (!semCaixa && !r.bPgtDevolucao)
            mov.GravaMovimentoFatura(Codigo(TTipoMovimentoCaixa::Troco), iTroco, -1);
    }

    Sql::Consulta(db, QStringLiteral("UPDATE TAB_FATURA SET CM_TROCO_DIN = ?, CM_STA_TUS = 'EM' WHERE CM_COD_FATURA = ?"),
                  {iTroco.ParaColuna(), iFat});
    dm1Conclui(m_p).VerificaQuitados(iFat);

    // A deposit is remembered on its documents; deposits folded into this invoice are gone.
    if (r.bSinal)
        TSinais::AjustaSinalOrigem(m_p, iFat, r.iTotalLancado - excessoVale);
    else
        TSinais::ConcluiSinais(m_p, iFat);
    u.Confirma();
    r.Fatura.Recarrega();
}

void ConcluiFatura::ImprimeRecibo(TDMPrincipal& principal, int iCodFatura, const QString& sTroco, bool bForcaImp)
{
    TFrmDMImpReciboFatura::ChamaImpressao(principal, iCodFatura, sTroco, bForcaImp);
}

void ConcluiFatura::ImprimeFatura(TDMPrincipal& principal, int iCodFatura, TCentavos dTrocoAnt, const QString& sTroco,
                                  bool bForcaImp)
{
    TFrmDMImpFatura modulo(principal);
    modulo.iCodFatura = iCodFatura;
    modulo.dRecibo = dTrocoAnt;
    modulo.sTroco = sTroco;
    modulo.bForcaImp = bForcaImp;
    modulo.ChamaImpressao();
}

namespace {
// The PC's choice of a consumer document at conclusion (its column of TAB_CFG_PC_CAIXA, the
// window that asks it the first time and the question of "PERG"): whether to prepare it now.
bool ofereceDocumentoConclusao(TPgtFatura& r, const char* sColuna, const char* sJanela, const QString& sPergunta)
{
    if (r.bPgtDevolucao || r.bAvulsa || r.Fatura.Dados.Avulsa())
        return false;
    TDMPrincipal& p = r.Principal();
    QSqlDatabase db = r.db();
    const QString col = QString::fromLatin1(sColuna); // a fixed name of this file
    int iCfg = -1;
    QString sOpcao;
    {
        QSqlQuery q = Sql::Consulta(db, s("SELECT CM_COD_CFG_PC_CAIXA, CM_USA_PDR, %1 FROM TAB_CFG_PC_CAIXA "
                                          "WHERE CM_NOM_PC = ?").arg(col),
                                    {p.NomePCImpCaixa()});
        if (q.next() && q.value(1).toString().trimmed() != QLatin1String("S")) {
            iCfg = q.value(0).toInt();
            sOpcao = q.value(2).toString().trimmed();
        }
    }
    if (iCfg <= 0) {
        iCfg = p.CodCfgPadraoCaixa();
        sOpcao = Sql::Primeiro(db, s("SELECT %1 FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?").arg(col), {iCfg})
                     .toString()
                     .trimmed();
    }
    const QString sPri = s("PRI"), sPerg = s("PERG"), sImp = s("IMP");
    if (sOpcao == sPri) {
        sOpcao = r.escolhe(QString::fromLatin1(sJanela), {}).toString().trimmed();
        if (sOpcao == sPri || sOpcao.isEmpty()) {
            sOpcao = sPerg;
        } else {
            TUnitOfWork u(db);
            ExecutaComando(db, s("UPDATE TAB_CFG_PC_CAIXA SET %1 = ? WHERE CM_COD_CFG_PC_CAIXA = ? AND %1 = ?").arg(col),
                           {sOpcao, iCfg, sPri});
            u.Confirma();
        }
    }
    if (sOpcao == sPerg)
        return p.Mensagens().Pergunta(sPergunta, kAviso);
    return sOpcao == sImp;
}
} // namespace

bool ConcluiFatura::OfereceNFCe(TPgtFatura& r)
{
    return ofereceDocumentoConclusao(r, "CM_IMP_NFCE", "TFrmPergNFCE", s("Deseja preparar a NFC-e para esta fatura?"));
}

bool ConcluiFatura::OfereceSAT(TPgtFatura& r)
{
    // A shop that has not set the SAT up is never asked about it, nor one past the CF-e's end
    // (the NFC-e is offered before).
    if (!TConfigSAT::Existe(r.Principal()) || !TConfigSAT::RecusaNovoCFe(r.Principal()).isEmpty())
        return false;
    return ofereceDocumentoConclusao(r, "CM_IMP_SAT", "TFrmPergSAT", s("Deseja preparar o SAT CF-e para esta fatura?"));
}
