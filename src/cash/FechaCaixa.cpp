#include "cash/FechaCaixa.h"

#include "cash/FrmDMImpFechamento.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/Sangria.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/MovimentosCaixa.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <QVariantMap>

#include <memory>

namespace {
constexpr int kTelaFechamento = 4;

// The kinds as the messages name them.
const std::array<const char*, 4> kNomesFechaCaixa{"DINHEIRO", "CARTÃO", "CHEQUE", "CARTEIRA"};
// As the receipt names them.
const std::array<const char*, 4> kRotulosFechaCaixa{"DINHEIRO", "CARTAO", "CHEQUE", "CARTEIRA"};

int insereFechaCaixa(TDMPrincipal& p, const QString& sTabela, const QString& sCampo, const QVariantMap& valores)
{
    QString erro;
    const int iCod = p.InsereLinhaIncrementa(sTabela, sCampo, valores, &erro);
    if (iCod <= 0)
        throw TErroBanco(erro);
    return iCod;
}

// The wait window while the closing runs.
class TAguardeFechaCaixa {
public:
    explicit TAguardeFechaCaixa(IMensagens& msg) : m_msg(msg) { m_msg.Aguarde(QString()); }
    ~TAguardeFechaCaixa() { m_msg.FimAguarde(); }
    TAguardeFechaCaixa(const TAguardeFechaCaixa&) = delete;
    TAguardeFechaCaixa& operator=(const TAguardeFechaCaixa&) = delete;

private:
    IMensagens& m_msg;
};
} // namespace

bool TReciboFechamento::TemDiferencas() const
{
    for (const QString& d : sDiferenca)
        if (d != QLatin1String("0,00"))
            return true;
    return false;
}

bool TReciboFechamento::TemAjustes() const
{
    for (const QString& a : sAjuste)
        if (a != QLatin1String("0,00"))
            return true;
    return false;
}

TFechaCaixa::TFechaCaixa(TDMPrincipal& principal) : m_p(principal) {}

QString TFechaCaixa::Valor(TCentavos valor)
{
    return valor.Texto();
}

QString TFechaCaixa::ValorSimples(TCentavos valor)
{
    return valor.TextoSimples();
}

bool TFechaCaixa::LeCentavos(const QString& sTexto, TCentavos& valor)
{
    double d = 0;
    if (!Texto::LeNumero(sTexto, d) || !std::isfinite(d) || std::abs(d) > 1e13)
        return false;
    valor = TCentavos::DeReais(Texto::RoundTo2(d, -2));
    return true;
}

bool TFechaCaixa::Carrega()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT D.CM_DIA, C.CM_DES_CXA FROM TAB_DIA_CXA D JOIN TAB_CAD_CXA C "
                                               "ON C.CM_COD_CXA = D.CM_COD_CXA WHERE D.CM_COD_DIA_CXA = ? AND D.CM_COD_CXA = ?"),
                                {iCodDiaCxa, iCodCxa});
    if (!q.next())
        return false;
    dDia = q.value(0).toDate();
    sDesCxa = q.value(1).toString().trimmed().toUpper();
    q.finish();
    recarrega(true);
    return true;
}

void TFechaCaixa::RecarregaTotais()
{
    recarrega(false);
}

void TFechaCaixa::recarrega(bool bSuprimentos)
{
    const TFrmQuerys1::TTotaisCaixa t = TFrmQuerys1::De(m_p).TotaisEmCaixa(iCodCxa, iCodDiaCxa);
    dTotDinCxa = t.dTotDinCxa;
    dTotCardCxa = t.dTotCardCxa;
    dTotChqCxa = t.dTotChqCxa;
    dTotBltCxa = t.dTotBltCxa;
    dTotCartCxa = t.dTotCartCxa;
    if (bSuprimentos) {
        dTotDinSupriCxa = t.dTotDinSupriCxa;
        dTrocoDinExtra = t.dTrocoDinExtra;
        dDinRealCxa = t.dDinRealCxa;
    }
}

TCentavos TFechaCaixa::Esperado(int iTipo) const
{
    switch (iTipo) {
    case FechDinheiro:
        return dTotDinCxa;
    case FechCartao:
        return dTotCardCxa;
    case FechCheque:
        return dTotChqCxa;
    default:
        return dTotCartCxa;
    }
}

void TFechaCaixa::CalculaAjustes()
{
    iAjuste.fill(TCentavos());
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIP_PGT, SUM(CM_VAL_PGT) FROM TAB_CTR_PGT_DIF WHERE CM_COD_DIA_CAIXA = ? "
                                               "GROUP BY CM_TIP_PGT"),
                                {iCodDiaCxa});
    while (q.next()) {
        const QString tipo = q.value(0).toString().trimmed();
        const TCentavos v = TCentavos::DeColuna(q.value(1));
        if (tipo == Codigo(TFormaPagamento::Dinheiro))
            iAjuste[FechDinheiro] += v;
        else if (tipo == Codigo(TFormaPagamento::Cartao))
            iAjuste[FechCartao] += v;
        else if (tipo == Codigo(TFormaPagamento::Cheque))
            iAjuste[FechCheque] += v;
        else if (tipo == QLatin1String("OS") || tipo == QLatin1String("VND"))
            iAjuste[FechCarteira] += v;
    }
}

void TFechaCaixa::CalcDif(TContagemFechamento& c)
{
    IMensagens& msg = m_p.Mensagens();
    bSeta.fill(false);
    CalculaAjustes();
    iDiferenca.fill(TCentavos());
    for (int i = 0; i < 4; ++i) {
        TCentavos v;
        if (!LeCentavos(c.sContagem[i], v)) {
            msg.Informacao(s("O valor em %1 está incorreto.").arg(s(kNomesFechaCaixa[i])), kInformacao);
            c.sContagem[i] = QStringLiteral("0,00");
            v = TCentavos();
        } else
            c.sContagem[i] = ValorSimples(v);
        if (v.Negativo()) {
            msg.Informacao(s("O valor do fechamento em %1 não pode ser menor que zero. Operação não permitida.")
                               .arg(s(kNomesFechaCaixa[i])),
                           kInformacao);
            c.sContagem[i] = QStringLiteral("0,00");
            v = TCentavos();
        }
        iDiferenca[i] = Esperado(i) - (v + iAjuste[i]);
    }
    bSeta[FechDinheiro] = iDiferenca[FechDinheiro].Positivo();
    for (int i = FechCartao; i <= FechCarteira; ++i)
        bSeta[i] = !iDiferenca[i].Zero();
}

bool TFechaCaixa::PodeResolver(int iTipo, TContagemFechamento& c)
{
    CalcDif(c);
    IMensagens& msg = m_p.Mensagens();
    const QString nome = s(kNomesFechaCaixa[iTipo]);
    if (iTipo == FechDinheiro) {
        if (!iDiferenca[iTipo].Positivo()) {
            msg.Aviso(s("Nenhuma diferença em DINHEIRO a ser resolvida."), kAviso);
            return false;
        }
        return true;
    }
    if (iDiferenca[iTipo].Zero()) {
        msg.Aviso(s("Nenhuma diferença em %1 a ser resolvida.").arg(nome), kAviso);
        return false;
    }
    if (iDiferenca[iTipo].Negativo()) {
        msg.Aviso(s("Não é possível fechar o caixa com uma SOBRA em %1. Verifique os valores digitados.").arg(nome), kAviso);
        return false;
    }
    return true;
}

int TFechaCaixa::contaSangria()
{
    m_p.AbreCfgGer();
    const int iConta = m_p.QryCfgGer.Campo(QStringLiteral("CM_BCO_CTA_SANGRIA")).toInt();
    return iConta < 2 ? 1 : iConta;
}

int TFechaCaixa::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura)
{
    return TMovimentosCaixa(m_p).GravaNoDia(TMovimentoCaixa::DoDia(iCodCxa, iCodDiaCxa, sTipoMov, sObs, valor, iCodFatura, iCodPgt));
}

bool TFechaCaixa::FechaCaixa(TContagemFechamento& c, const QString& sObs)
{
    IMensagens& msg = m_p.Mensagens();
    bSeta.fill(false);
    CalculaAjustes();

    // Every check stops before anything is written; the edits keep what was typed.
    TCentavos iFundo;
    if (!LeCentavos(c.sFundo, iFundo)) {
        msg.Informacao(s("O valor de FUNDO DE CAIXA está incorreto."), kInformacao);
        return false;
    }
    std::array<TCentavos, 4> contagem{};
    if (!LeCentavos(c.sContagem[FechDinheiro], contagem[FechDinheiro])) {
        msg.Informacao(s("O valor em DINHEIRO está incorreto."), kInformacao);
        return false;
    }
    if (contagem[FechDinheiro].Negativo()) {
        msg.Informacao(s("O valor do fechamento em DINHEIRO não pode ser menor que zero. Operação não permitida."), kInformacao);
        return false;
    }
    if (iFundo.Negativo()) {
        msg.Informacao(s("O valor do FUNDO DE CAIXA não pode ser menor que zero. Operação não permitida."), kInformacao);
        return false;
    }
    if (contagem[FechDinheiro] < iFundo) {
        msg.Informacao(s("O valor do FUNDO DE CAIXA não pode ser maior que o valor em DINHEIRO do fechamento. Operação não "
                         "permitida."),
                       kInformacao);
        return false;
    }
    for (int i = FechCartao; i <= FechCarteira; ++i) {
        if (!LeCentavos(c.sContagem[i], contagem[i])) {
            msg.Informacao(s("O valor em %1 está incorreto.").arg(s(kNomesFechaCaixa[i])), kInformacao);
            return false;
        }
        if (contagem[i].Negativo()) {
            msg.Informacao(s("O valor do fechamento em %1 não pode ser menor que zero. Operação não permitida.")
                               .arg(s(kNomesFechaCaixa[i])),
                           kInformacao);
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        c.sContagem[i] = ValorSimples(contagem[i]);
        // The adjustments count as counted from here on.
        contagem[i] += iAjuste[i];
        iDiferenca[i] = Esperado(i) - contagem[i];
    }
    const bool bDiferencas = iDiferenca[FechDinheiro].Positivo() || !iDiferenca[FechCartao].Zero()
                             || !iDiferenca[FechCheque].Zero() || !iDiferenca[FechCarteira].Zero();
    if (bDiferencas) {
        msg.Aviso(s("Existem diferenças entre os valores do FECHAMENTO e os valores em CAIXA. Resolva as diferenças clicando nas "
                    "SETAS VERDES ao lado dos valores no quadro: DIFERENÇAS - e/ou reinforme os valores do fechamento."),
                  kAviso);
        bSeta[FechDinheiro] = iDiferenca[FechDinheiro].Positivo();
        for (int i = FechCartao; i <= FechCarteira; ++i)
            bSeta[i] = !iDiferenca[i].Zero();
        return false;
    }
    const bool bTemValores = !contagem[0].Zero() || !contagem[1].Zero() || !contagem[2].Zero() || !contagem[3].Zero();
    if (!msg.Pergunta(bTemValores ? s("Ao fechar o CAIXA será efetuada uma SANGRIA TOTAL dos valores em caixa. Deseja continuar?")
                                  : s("O CAIXA será fechado. Deseja continuar?"),
                      kPergunta))
        return false;
    if (iDiferenca[FechDinheiro].Negativo()
        && !msg.Pergunta(s("Existe uma sobra de valor em DINHEIRO.\rO sistema irá lançar essa sobra como uma CONTA A RECEBER no "
                           "CAIXA INTERNO e lançará um SUPRIMENTO nesse CAIXA. Esse suprimento será debitado do CAIXA INTERNO, "
                           "de forma a zerar essa diferença.\rDeseja continuar?"),
                         kAviso))
        return false;
    if (!m_p.TemAutorizacao(kTelaFechamento))
        return false;

    // The receipt shows the boxes as they stand now (a surplus negative), before the closing
    // books it away.
    const std::array<TCentavos, 4> difMostrada = iDiferenca;
    try {
        const TAguardeFechaCaixa aguarde(msg);
        fecha(contagem, iFundo, sObs);
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível fechar o CAIXA; nada foi lançado.\n") + e.Mensagem(), s("ERRO"));
        return false;
    } catch (const std::runtime_error& e) {
        // A refusal of the closing itself (the day closed elsewhere, amounts changed): nothing booked.
        msg.Aviso(QString::fromStdString(e.what()), kAviso);
        return false;
    }

    m_recibo = TReciboFechamento();
    m_recibo.sCaixa = sDesCxa;
    m_recibo.dataAbertura = dDia;
    m_recibo.dataFechamento = m_dataFechada;
    for (int i = 0; i < 4; ++i) {
        m_recibo.sContagem[i] = c.sContagem[i];
        m_recibo.iEsperado[i] = Esperado(i);
        m_recibo.sDiferenca[i] = Valor(difMostrada[i]);
        m_recibo.sAjuste[i] = ValorSimples(iAjuste[i]);
    }
    m_recibo.sObs = sObs;
    // The receipt follows the commit: at once when the closing was the outermost unit, after the
    // caller's commit when it ran inside one; it holds its own copies.
    TUnitOfWork::AposConfirmar(m_p.DBAUTO(), [&principal = m_p, recibo = m_recibo] {
        try {
            ImpressaoCaixa::Imprime(principal, s("FECHAMENTO DE CAIXA"), s("Deseja imprimir o FECHAMENTO DE CAIXA?"),
                                    TFechaCaixa(principal).Rotinas(recibo));
        } catch (const TErroImpressora& e) {
            // The day is closed already; the receipt can be printed again.
            principal.Mensagens().Erro(e.Texto(), s("ERRO"));
        }
    });
    return true;
}

// The closing's writes, all in one unit of work; a refusal of any leaves none of them.
void TFechaCaixa::fecha(const std::array<TCentavos, 4>& contagem, TCentavos iFundo, const QString& sObs)
{
    QSqlDatabase db = m_p.DBAUTO();
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    TUnitOfWork u(db);
    // The day first: a station closing it at the same time waits here and then finds it closed;
    // a movement another station writes into it waits for this closing.
    if (Sql::Consulta(db,
                      QStringLiteral("UPDATE TAB_DIA_CXA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ? "
                                     "AND CM_STA_TUS = ?"),
                      {iCodDiaCxa, iCodCxa, Codigo(TStatusDiaCaixa::Aberto)})
            .numRowsAffected()
        != 1)
        throw std::runtime_error(s("Esse dia de CAIXA já foi fechado (talvez em outro computador). Nada foi lançado.").toStdString());
    const TFrmQuerys1::TTotaisCaixa t = q1.TotaisEmCaixa(iCodCxa, iCodDiaCxa);
    if (t.dTotDinCxa != dTotDinCxa || t.dTotCardCxa != dTotCardCxa || t.dTotChqCxa != dTotChqCxa
        || t.dTotBltCxa != dTotBltCxa || t.dTotCartCxa != dTotCartCxa) {
        RecarregaTotais();
        throw std::runtime_error(s("Os valores desse CAIXA mudaram enquanto o fechamento era conferido (um lançamento feito em "
                                   "outro computador). Nada foi lançado: confira os valores e feche o caixa novamente.")
                                     .toStdString());
    }

    const QString hoje = Texto::DateToStr(m_p.DataServidor());
    const QDate dataHoje = m_p.DataServidor();
    m_dataFechada = dataHoje;
    const QString D = sDesCxa;
    const int iContaSangria = contaSangria();

    // A cash surplus: a receivable of the internal cash and a supply of the register that
    // covers it, so the bleed below takes the whole cash.
    if (iDiferenca[FechDinheiro].Negativo()) {
        const TCentavos S = -iDiferenca[FechDinheiro];
        TRazao(m_p).Insere(TRazao::LinhaCaixa(dataHoje, QStringLiteral("SOBRA DE CAIXA (DINHEIRO)"),
                                              QStringLiteral("Sobra de caixa:") + D + QStringLiteral(" Data:") + hoje,
                                              TRazao::kReceber, S, 1));
        q1.LancaTransferenciaCaixa(iContaSangria, iCodCxa, -1, -1, S, false, false, Codigo(TTipoTransferencia::Sangria),
                                   QStringLiteral("Sobra de caixa:") + D + QStringLiteral(" Data:") + hoje);
        q1.LancaTransferenciaCaixa(iContaSangria, iCodCxa, -1, -1, S, true, false, Codigo(TTipoTransferencia::Suprimento),
                                   QStringLiteral("Suprimento - Sobra de caixa:") + D + QStringLiteral(" Data:") + hoje);
        const QDateTime agora = m_p.DataHoraServidor();
        const int iCodPgt = TPagamentosVenda(m_p).InsereDinheiroAvulso(iCodCxa, S, true,
                                                                       QStringLiteral("SUPRIMENTO DE CAIXA - SOBRA DE CAIXA"),
                                                                       s("Não foi possível gerar o código do pagamento da sobra de caixa."));
        GravaMovCaixa(Codigo(TTipoMovimentoCaixa::Suprimento), QStringLiteral("SOBRA DE CAIXA"), S, -1, -1);
        insereFechaCaixa(m_p, QStringLiteral("TAB_REF_CXA"), QStringLiteral("CM_COD_REF"),
                         {{QStringLiteral("CM_COD_CXA"), iCodCxa},
                          {QStringLiteral("CM_DAT_REF"), agora},
                          {QStringLiteral("CM_VAL_REF"), S.ParaColuna()},
                          {QStringLiteral("CM_COD_USR"), m_p.iCodUsado},
                          {QStringLiteral("CM_COD_PGT_VND"), iCodPgt},
                          {QStringLiteral("CM_COD_BCO"), 1}});
        TLinhaDinheiro pagar = TRazao::LinhaCaixa(
            dataHoje, QStringLiteral("SUPRIMENTO DE CAIXA"),
            QStringLiteral("Suprimento de caixa - sobra de caixa:") + D + QStringLiteral(" Data:") + hoje, TRazao::kPagar, S, 1);
        pagar.Valor(QStringLiteral("CM_VAL_REAL"), S);
        TRazao(m_p).Insere(pagar);
        iDiferenca[FechDinheiro] = TCentavos();
    }

    // The total bleed: all the cash counted (the surplus supplied above included) less the float.
    const TCentavos iSangriaDin = contagem[FechDinheiro] - iFundo;
    const QString sFechamento = QStringLiteral("FECHAMENTO DE CAIXA");
    iCodSangria = -1;
    if (iSangriaDin.Positivo())
        iCodSangria = GravaMovCaixa(Codigo(TTipoMovimentoCaixa::SangriaDinheiro), sFechamento, iSangriaDin, -1, -1);
    if (dTotCardCxa.Positivo())
        GravaMovCaixa(Codigo(TTipoMovimentoCaixa::SangriaCartao), sFechamento, dTotCardCxa, -1, -1);
    if (dTotChqCxa.Positivo())
        GravaMovCaixa(Codigo(TTipoMovimentoCaixa::SangriaCheque), sFechamento, dTotChqCxa, -1, -1);
    if (dTotBltCxa.Positivo())
        GravaMovCaixa(Codigo(TTipoMovimentoCaixa::SangriaBoleto), sFechamento, dTotBltCxa, -1, -1);
    TSangria::GravaRegistro(m_p, iCodCxa, m_p.DataHoraServidor(), contagem[FechDinheiro] - iFundo,
                            contagem[FechCartao], contagem[FechCheque], sObs);

    TCentavos iDinReal = dDinRealCxa;
    if (iSangriaDin.Positivo()) {
        TLinhaDinheiro receber = TRazao::LinhaCaixa(
            dataHoje, QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)"),
            QStringLiteral("Sangria de fechamento - Caixa:") + D + QStringLiteral(" Data:") + hoje, TRazao::kReceber, iSangriaDin,
            contaSangria());
        receber.Define(QStringLiteral("CM_COD_MOV_CXA"), iCodSangria);
        TRazao(m_p).Insere(receber);
        // The supplied money goes back to the account it came from, as far as the bleed reaches.
        if (iDinReal.Positivo()) {
            const TCentavos X = std::min(iSangriaDin, iDinReal);
            iDinReal -= X;
            if (X.Positivo())
                q1.LancaTransferenciaCaixa(iContaSangria, iCodCxa, iCodDiaCxa, -1, X, false, true,
                                           Codigo(TTipoTransferencia::Sangria), QStringLiteral("Sangria de caixa:") + D + QStringLiteral(" Data:") + hoje);
        }
        // The float left in the drawer becomes the register's supplied money.
        if (iFundo.Positivo()) {
            const TCentavos Y = iDinReal.Positivo() ? iFundo - iDinReal : iFundo;
            q1.LancaTransferenciaCaixa(iContaSangria, iCodCxa, iCodDiaCxa, -1, Y, true, true,
                                       Codigo(TTipoTransferencia::Suprimento),
                                       QStringLiteral("Suprimento para fundo de caixa:") + D + QStringLiteral(" Data:") + hoje);
            iDinReal = iFundo;
        }
    }

    q1.EntregaRecebimentos(iCodCxa, dTotCardCxa.Positivo(), dTotChqCxa.Positivo());

    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_DIA_CXA SET CM_DIN_FECHA = ?, CM_DIN_SUPRI_FECHA = ?, CM_CARD_FECHA = 0, "
                                 "CM_CHQ_FECHA = 0, CM_DATA_FECHA = ?, CM_COD_USR_FECHA = ?, CM_STA_TUS = ? "
                                 "WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
                  {iFundo.ParaColuna(), iDinReal.ParaColuna(), QDateTime(dataHoje, QTime(0, 0)), m_p.iCodUsado,
                   Codigo(TStatusDiaCaixa::Fechado), iCodDiaCxa, iCodCxa});
    q1.AjustaDiaCaixa(iCodCxa, iCodDiaCxa);
    q1.LiberaCarteira(iCodCxa);
    if (Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'A'"),
                      {iCodCxa})
            .numRowsAffected()
        != 1)
        throw std::runtime_error(s("Esse CAIXA não está aberto. Nada foi lançado.").toStdString());
    u.Confirma();
}

// ---- the receipt ---------------------------------------------------------------------------------

TRotinasRecibo TFechaCaixa::Rotinas(const TReciboFechamento& recibo)
{
    auto dados = std::make_shared<TReciboFechamento>(recibo);
    auto completo = [this, dados]() -> const TReciboFechamento& {
        if (!dados->emissao.isValid())
            dados->emissao = m_p.DataHoraServidor();
        return *dados;
    };
    TRotinasRecibo r;
    r.texto = [this, completo](TPrintGNRDialog& imp, int iColunas) { EscreveRecibo(m_p, imp, iColunas, completo()); };
    r.blocos48 = [completo] { return BlocosRecibo(completo(), false); };
    r.blocosDaruma = [completo] { return BlocosRecibo(completo(), true); };
    r.tinta = [this, dados](int iCopias) {
        TFrmDMImpFechamento modulo(m_p);
        modulo.sDataAbre = dados->dataAbertura.toString(QStringLiteral("dd/MM/yyyy"));
        modulo.sDataFecha = dados->dataFechamento.toString(QStringLiteral("dd/MM/yyyy"));
        modulo.sCaixa = dados->sCaixa;
        modulo.sTotDin = dados->sContagem[FechDinheiro];
        modulo.sTotCart = dados->sContagem[FechCartao];
        modulo.sTotChq = dados->sContagem[FechCheque];
        modulo.sTotCarteira = dados->sContagem[FechCarteira];
        if (dados->TemAjustes()) {
            modulo.bAjuste = true;
            modulo.sTotDinDif = dados->sAjuste[FechDinheiro];
            modulo.sTotCartDif = dados->sAjuste[FechCartao];
            modulo.sTotChqDif = dados->sAjuste[FechCheque];
            modulo.sTotCarteiraDif = dados->sAjuste[FechCarteira];
        }
        modulo.sObs = dados->sObs;
        modulo.iQtdCop = iCopias;
        modulo.Imprimir();
    };
    return r;
}

void TFechaCaixa::EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboFechamento& recibo)
{
    using namespace Texto;
    const int n = iColunas;
    const QString tracos = AddCarater(QStringLiteral("-"), n);
    auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    auto vazias = [&imp](int q) { ImpressaoCaixa::LinhasEmBranco(imp, q); };
    auto quatro = [&](const std::array<QString, 4>& valores) {
        for (int i = 0; i < 4; ++i) {
            const QString rotulo = QLatin1String(kRotulosFechaCaixa[i]);
            linha(rotulo + TrataTexto(valores[i], true, false, false, n - rotulo.size()));
        }
        linha(tracos);
    };
    const QString dma = QStringLiteral("dd/MM/yyyy");
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("FECHAMENTO DO CAIXA"), n));
    linha(AlinhaEsquerda(QStringLiteral("CAIXA: ") + RemoveAcentos(recibo.sCaixa), n).left(n));
    linha(QStringLiteral("ABERTURA:   ") + recibo.dataAbertura.toString(dma));
    linha(QStringLiteral("FECHAMENTO: ") + recibo.dataFechamento.toString(dma));
    linha((QStringLiteral("EMISSAO:    ") + recibo.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))).left(n));
    vazias(1);
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("VALORES DO FECHAMENTO"), n));
    quatro(recibo.sContagem);
    if (recibo.TemDiferencas()) {
        linha(Centraliza(QStringLiteral("-"), s("DIFERENÇAS"), n));
        quatro(recibo.sDiferenca);
    }
    if (recibo.TemAjustes()) {
        linha(Centraliza(QStringLiteral("-"), QStringLiteral("AJUSTES"), n));
        quatro(recibo.sAjuste);
    }
    if (!recibo.sObs.trimmed().isEmpty()) {
        linha(QStringLiteral("OBSERVACAO:"));
        principal.ImprimeObs(recibo.sObs, n, imp, 1);
        vazias(1);
        linha(tracos);
    }
    const QString risco30 = AddCarater(QStringLiteral("_"), 30);
    if (n <= 32) {
        linha(QStringLiteral("FECHAMENTO EFETUADO POR: "));
        vazias(3);
        linha(risco30);
        linha(QStringLiteral("CONFERINDO POR: "));
        vazias(3);
        linha(risco30);
    } else {
        vazias(n <= 40 ? 2 : n <= 48 ? 1 : 3);
        const QString efetuado = QStringLiteral("FECHAMENTO EFETUADO POR: ");
        linha(efetuado + AddCarater(QStringLiteral("_"), n - efetuado.size()));
        vazias(2);
        const QString conferindo = QStringLiteral("CONFERINDO POR: ");
        linha(conferindo + AddCarater(QStringLiteral("_"), n - conferindo.size()));
    }
    vazias(3);
    linha(Centraliza(QStringLiteral(" "), risco30, n));
    linha(Centraliza(QStringLiteral(" "), QStringLiteral("ASS. CONFERENTE"), n));
    linha(tracos);
    for (int i = 0; i < 5; ++i)
        imp.LF();
    imp.Guilhotina();
}

QStringList TFechaCaixa::BlocosRecibo(const TReciboFechamento& recibo, bool bDaruma)
{
    using namespace Texto;
    const QString fim = QStringLiteral("\n");
    const QString tracos = AddCarater(QStringLiteral("-"), 48);
    const QString dma = QStringLiteral("dd/MM/yyyy");
    const auto quatro = [&](const std::array<QString, 4>& valores) {
        QString t;
        for (int i = 0; i < 4; ++i) {
            const QString rotulo = QLatin1String(kRotulosFechaCaixa[i]);
            t += rotulo + TrataTexto(valores[i], true, false, false, 48 - rotulo.size()) + fim;
        }
        return t;
    };
    const QString abertura = QStringLiteral("ABERTURA: ") + recibo.dataAbertura.toString(dma);
    const QString b1 = Centraliza(QStringLiteral("-"), QStringLiteral("FECHAMENTO DO CAIXA"), 48) + fim + QStringLiteral("CAIXA: ")
                       + RemoveAcentos(recibo.sCaixa).left(40) + fim + abertura
                       + TrataTexto(QStringLiteral("FECHAMENTO: ") + recibo.dataFechamento.toString(dma), true, false, false,
                                    48 - abertura.size())
                       + fim + s("EMISSÃO: ") + recibo.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                       + (bDaruma ? QString() : fim);
    std::array<QString, 4> esperados;
    for (int i = 0; i < 4; ++i)
        esperados[i] = Valor(recibo.iEsperado[i]);
    const QString b2 = Centraliza(QStringLiteral("-"), QStringLiteral("VALORES DO FECHAMENTO"), 48) + fim + quatro(esperados)
                       + tracos + (bDaruma ? QString() : fim);
    const QString diferencas =
        recibo.TemDiferencas() ? s("DIFERENÇAS") + fim + quatro(recibo.sDiferenca) + tracos + fim : QString();
    QString fecho;
    if (!recibo.sObs.trimmed().isEmpty()) {
        fecho += s("OBSERVAÇÕES:") + fim;
        for (const QString& l : QuebraTexto(RemoveAcentos(recibo.sObs), 48))
            fecho += l + fim;
        fecho += fim;
    }
    const QString risco = AddCarater(QStringLiteral("_"), 38);
    fecho += QStringLiteral("FECHAMENTO EFETUADO") + fim + fim + QStringLiteral("POR: ") + risco + fim + QStringLiteral("CONFERIDO")
             + fim + fim + QStringLiteral("POR: ") + risco + fim + fim + Centraliza(QStringLiteral(" "), risco, 48) + fim
             + Centraliza(QStringLiteral(" "), QStringLiteral("ASS. CONFERENTE"), 48) + fim + tracos + fim + fim;
    if (recibo.TemAjustes()) {
        const QString ajustes =
            QStringLiteral("AJUSTES") + fim + quatro(recibo.sAjuste) + tracos + (bDaruma ? QString() : fim);
        return {b1, b2, diferencas + ajustes, fecho};
    }
    return {b1, b2, diferencas + fecho};
}
