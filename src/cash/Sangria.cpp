#include "cash/Sangria.h"

#include "cash/FrmDMImpSangria.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace {
constexpr int kTelaSangria = 2;

// The wait window while the bleed is written.
class TAguardeSangria {
public:
    explicit TAguardeSangria(IMensagens& msg) : m_msg(msg) { m_msg.Aguarde(QString()); }
    ~TAguardeSangria() { m_msg.FimAguarde(); }
    TAguardeSangria(const TAguardeSangria&) = delete;
    TAguardeSangria& operator=(const TAguardeSangria&) = delete;

private:
    IMensagens& m_msg;
};

} // namespace

TSangria::TSangria(TDMPrincipal& principal) : m_p(principal) {}

QString TSangria::DescricaoCaixa()
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'A'"),
                         {iCodCxa})
        .toString()
        .toUpper();
}

void TSangria::LeTotais()
{
    const TFrmQuerys1::TTotaisCaixa t = TFrmQuerys1::De(m_p).TotaisEmCaixa(iCodCxa, iCodDiaCxa);
    dTotDinCxa = t.dTotDinCxa;
    dTotCardCxa = t.dTotCardCxa;
    dTotChqCxa = t.dTotChqCxa;
    dDinRealCxa = t.dDinRealCxa;
}

bool TSangria::recusa(const QString& sTexto)
{
    m_p.Mensagens().Informacao(sTexto, kInformacao);
    return false;
}

int TSangria::ContaSangria(TDMPrincipal& principal)
{
    principal.AbreCfgGer();
    const int iConta = principal.QryCfgGer.Campo(QStringLiteral("CM_BCO_CTA_SANGRIA")).toInt();
    return iConta >= 2 ? iConta : 1;
}

bool TSangria::SeguraDia(TDMPrincipal& principal, int iCodCxa, int iCodDiaCxa)
{
    return ExecutaComando(principal.DBAUTO(),
                          QStringLiteral("UPDATE TAB_DIA_CXA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DIA_CXA = ? "
                                         "AND CM_COD_CXA = ? AND CM_STA_TUS = ?"),
                          {iCodDiaCxa, iCodCxa, Codigo(TStatusDiaCaixa::Aberto)})
           >= 1;
}

QString TSangria::HistoricoSangria(const QString& sCaixa, const QDate& data)
{
    return s("Sangria de caixa:") + sCaixa + s(" Data:") + Texto::DateToStr(data);
}

bool TSangria::Efetua(const QString& sDinheiro, bool bCartao, bool bCheque, const QString& sObs)
{
    m_lancada = {};
    TCentavos iDinheiro;
    // An amount that cannot be read stops here: taken as 0 it would book a bleed nobody asked for.
    if (!LancamentosFatura::LeCentavos(sDinheiro, iDinheiro))
        return recusa(s("O valor em DINHEIRO está incorreto."));
    if (iDinheiro.Negativo())
        return recusa(s("O valor da SANGRIA em dinheiro não pode ser menor que zero. Operação não permitida."));
    // What decides is what the register holds now, not what the window showed.
    LeTotais();
    const auto confere = [&](TCentavos& iCartao, TCentavos& iCheque) {
        if (iDinheiro > dTotDinCxa)
            return recusa(s("Valor da SANGRIA é superior ao valor em CAIXA. Operação não permitida."));
        iCartao = bCartao && dTotCardCxa.Positivo() ? dTotCardCxa : TCentavos();
        iCheque = bCheque && dTotChqCxa.Positivo() ? dTotChqCxa : TCentavos();
        if (iDinheiro.Zero() && iCartao.Zero() && iCheque.Zero())
            return recusa(s("Nenhum valor informado para realizar a SANGRIA. Operação não permitida."));
        return true;
    };
    TCentavos iCartao, iCheque;
    if (!confere(iCartao, iCheque))
        return false;
    if (!m_p.TemAutorizacao(kTelaSangria))
        return false;

    const QString sCaixa = DescricaoCaixa();
    {
        const TAguardeSangria aguarde(m_p.Mensagens());
        TUnitOfWork u(m_p.DBAUTO());
        // The day is held open for the bleed: a station bleeding or closing the same register
        // waits for this one and then reads what is left.
        if (!TSangria::SeguraDia(m_p, iCodCxa, iCodDiaCxa))
            return recusa(s("O dia desse CAIXA não está aberto: ele pode ter sido fechado em outro computador."));
        LeTotais();
        if (!confere(iCartao, iCheque))
            return false;
        const QDate hoje = m_p.DataServidor();
        TDadosSangria d;
        d.iCodCxa = iCodCxa;
        d.iCodDiaCxa = iCodDiaCxa;
        d.iDinheiro = iDinheiro;
        d.iCartao = iCartao;
        d.iCheque = iCheque;
        d.iDinRealCxa = dDinRealCxa;
        d.sObsMov = sObs;
        d.sObs = sObs;
        d.sObsConta = HistoricoSangria(sCaixa, hoje);
        d.sHistorico = d.sObsConta;
        m_lancada = Lanca(m_p, d);
        // The notice and the receipt follow the commit (the outermost unit's), never a bleed
        // rolled back; they hold their own copies, since this object may be gone by then.
        u.AposConfirmar([&principal = m_p, iCodSgr = m_lancada.iCodSgr] {
            principal.Mensagens().Informacao(s("SANGRIA efetuada com sucesso."), kAviso);

            // The bleed stands once committed: a connection lost before its receipt is read is
            // told as that, never as a bleed not made.
            TReciboSangria recibo;
            if (!TUnitOfWork::ReleAposConfirmar([&] { recibo = ReciboDe(principal, iCodSgr); }, principal.Mensagens(),
                                                s("A SANGRIA foi lançada; o recibo não pôde ser lido.")))
                return;
            try {
                ImpressaoCaixa::Imprime(principal, s("SANGRIA DE CAIXA"), s("Deseja imprimir a SANGRIA DO CAIXA?"),
                                        Rotinas(principal, recibo));
            } catch (const TErroImpressora& e) {
                // The bleed is stored; only its receipt is missing.
                principal.Mensagens().Erro(e.Texto(), s("ERRO"));
            }
        });
        u.Confirma();
        iCodMovSangriaDin = m_lancada.iCodMovDin;
    }
    return true;
}

TSangriaLancada TSangria::Lanca(TDMPrincipal& principal, const TDadosSangria& dados)
{
    QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork u(db);
    TFrmQuerys1& q1 = TFrmQuerys1::De(principal);
    TSangriaLancada r;
    const auto movimento = [&](TTipoMovimentoCaixa tipo, TCentavos iValor) {
        return iValor.Positivo() ? q1.GravaMovCaixaDia(dados.iCodCxa, dados.iCodDiaCxa, Codigo(tipo), dados.sObsMov, -1, -1, iValor)
                          : -1;
    };
    r.iCodMovDin = movimento(TTipoMovimentoCaixa::SangriaDinheiro, dados.iDinheiro);
    movimento(TTipoMovimentoCaixa::SangriaCartao, dados.iCartao);
    movimento(TTipoMovimentoCaixa::SangriaCheque, dados.iCheque);
    movimento(TTipoMovimentoCaixa::SangriaBoleto, dados.iBoleto);

    const QDateTime agora = principal.DataHoraServidor();
    r.iCodSgr = GravaRegistro(principal, dados.iCodCxa, agora, dados.iDinheiro, dados.iCartao, dados.iCheque, dados.sObs);

    if (dados.iDinheiro.Positivo()) {
        r.iCodBco = ContaSangria(principal);
        TLinhaDinheiro conta = TRazao::LinhaCaixa(agora.date(), s("SANGRIA DE CAIXA (DINHEIRO)"), dados.sObsConta.left(255),
                                                  TRazao::kReceber, dados.iDinheiro, r.iCodBco);
        conta.Define(QStringLiteral("CM_COD_MOV_CXA"), r.iCodMovDin);
        TRazao(principal).Insere(conta);
        // The transfer takes back at most the supply money still in the register; the
        // receivable covers the whole cash.
        if (dados.iDinRealCxa.Positivo()) {
            r.iTransferido = qMin(dados.iDinheiro, dados.iDinRealCxa);
            q1.LancaTransferenciaCaixa(r.iCodBco, dados.iCodCxa, dados.iCodDiaCxa, -1, r.iTransferido, false,
                                       dados.bFechamento, Codigo(TTipoTransferencia::Sangria), dados.sHistorico);
        }
    }
    // Card receipts go to the account of their operator; one whose operator names no account
    // stays with the register rather than leaving it for no account at all.
    if (dados.iCartao.Positivo())
        TPagamentosVenda(principal).EntregaCartoes(dados.iCodCxa, false);
    if (dados.iCheque.Positivo())
        TPagamentosVenda(principal).EntregaCheques(dados.iCodCxa, false);
    u.Confirma();
    return r;
}

// ---- the receipt -------------------------------------------------------------------------------

QString TSangria::Valor(TCentavos valor)
{
    return valor.TextoSimples();
}

TReciboSangria TSangria::ReciboDe(TDMPrincipal& principal, int iCodSgr)
{
    TReciboSangria r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT S.CM_VAL_DIN, S.CM_VAL_CAR, S.CM_VAL_CHQ, S.CM_VAL_CSG, S.CM_OBS, C.CM_DES_CXA "
                                               "FROM TAB_CAD_SGR S LEFT JOIN TAB_CAD_CXA C ON C.CM_COD_CXA = S.CM_COD_CXA "
                                               "WHERE S.CM_COD_SGR = ?"),
                                {iCodSgr});
    if (q.next()) {
        r.iDinheiro = TCentavos::DeColuna(q.value(0));
        r.iCartao = TCentavos::DeColuna(q.value(1));
        r.iCheque = TCentavos::DeColuna(q.value(2));
        r.iConsignado = TCentavos::DeColuna(q.value(3));
        r.sObs = q.value(4).toString();
        r.sCaixa = q.value(5).toString().toUpper();
    }
    return r;
}

int TSangria::GravaRegistro(TDMPrincipal& principal, int iCodCxa, const QDateTime& quando, TCentavos iDinheiro,
                            TCentavos iCartao, TCentavos iCheque, const QString& sObs)
{
    QString erro;
    const int iCod = principal.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_SGR"), QStringLiteral("CM_COD_SGR"),
                                                     {{QStringLiteral("CM_COD_CXA"), iCodCxa},
                                                      {QStringLiteral("CM_DAT_SGR"), quando},
                                                      {QStringLiteral("CM_VAL_DIN"), iDinheiro.ParaColuna()},
                                                      {QStringLiteral("CM_VAL_CAR"), iCartao.ParaColuna()},
                                                      {QStringLiteral("CM_VAL_CHQ"), iCheque.ParaColuna()},
                                                      {QStringLiteral("CM_VAL_CSG"), 0},
                                                      {QStringLiteral("CM_COD_USR"), principal.iCodLogado},
                                                      {QStringLiteral("CM_OBS"), sObs.left(100)}},
                                                     &erro);
    if (iCod < 1)
        throw TErroBanco(erro);
    return iCod;
}

TRotinasRecibo TSangria::Rotinas(TDMPrincipal& principal, const TReciboSangria& recibo)
{
    auto dados = std::make_shared<TReciboSangria>(recibo);
    TDMPrincipal* p = &principal;
    // The server's date and time when the receipt is first made.
    auto completo = [p, dados]() -> const TReciboSangria& {
        if (!dados->dataHora.isValid())
            dados->dataHora = p->DataHoraServidor();
        return *dados;
    };
    TRotinasRecibo r;
    r.texto = [p, completo](TPrintGNRDialog& imp, int iColunas) { EscreveRecibo(*p, imp, iColunas, completo()); };
    r.blocos48 = [completo] { return BlocosRecibo(completo()); };
    r.blocosDaruma = [completo] { return BlocosDaruma(completo()); };
    r.tinta = [p, dados](int iCopias) {
        TFrmDMImpSangria modulo(*p);
        modulo.sCaixa = dados->sCaixa;
        modulo.sTotDin = Valor(dados->iDinheiro);
        modulo.sTotCart = Valor(dados->iCartao);
        modulo.sTotChq = Valor(dados->iCheque);
        modulo.sObs = dados->sObs;
        modulo.iQtdCop = iCopias;
        modulo.Imprimir();
    };
    return r;
}

void TSangria::EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboSangria& recibo)
{
    using namespace Texto;
    const int w = iColunas;
    const QString dataHora = recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    auto vazias = [&imp](int n) { ImpressaoCaixa::LinhasEmBranco(imp, n); };
    auto valores = [&] {
        linha(s("DINHEIRO") + TrataTexto(Valor(recibo.iDinheiro), true, false, false, w - 8));
        linha(s("CARTAO") + TrataTexto(Valor(recibo.iCartao), true, false, false, w - 6));
        linha(s("CHEQUE") + TrataTexto(Valor(recibo.iCheque), true, false, false, w - 6));
        linha(TrataTexto(s("TOTAL: ") + Valor(recibo.Total()), true, false, false, w));
        vazias(1);
        if (!recibo.sObs.trimmed().isEmpty()) {
            linha(s("OBSERVACAO:"));
            principal.ImprimeObs(recibo.sObs, w, imp, 1);
        }
        vazias(1);
        linha(AddCarater(s("-"), w));
        vazias(2);
    };
    linha(Centraliza(s("-"), s("SANGRIA DE CAIXA"), w));
    linha(s("CAIXA: ") + recibo.sCaixa);
    linha(s("DATA/HORA: ") + dataHora);
    vazias(1);
    valores();
    linha(Centraliza(s("-"), s("VIA DO CAIXA"), w));
    linha(AlinhaEsquerda(s("CAIXA: ") + recibo.sCaixa, w));
    linha(AlinhaEsquerda(s("DATA/HORA: ") + dataHora, w));
    vazias(1);
    linha(Centraliza(s("-"), s("SANGRIA DE CAIXA"), w));
    valores();
    linha(s("RETIRADO POR: ") + AddCarater(s("_"), w - 14));
    vazias(3);
    linha(Centraliza(s(" "), AddCarater(s("_"), 30), w));
    linha(Centraliza(s(" "), s("ASS. RETIRANTE"), w));
    linha(AddCarater(s("-"), w));
    vazias(5);
    imp.Guilhotina();
}

namespace {
// The two parts of the thermal receipt; bDaruma leaves out the dashed line after the first
// total unless an observation follows, and cuts between the parts.
QStringList blocosTermicaSangria(const TReciboSangria& recibo, bool bDaruma)
{
    using namespace Texto;
    const QString fim = s("\n");
    const QString tracos = AddCarater(s("-"), 48) + fim;
    const QString dataHora = recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const bool temObs = !recibo.sObs.trimmed().isEmpty();
    const QString cabecalho = s("CAIXA:") + AlinhaEsquerda(recibo.sCaixa, 41) + fim + s("DATA/HORA:") + AlinhaEsquerda(dataHora, 37) + fim;
    const QString valores = s("DINHEIRO") + TrataTexto(TSangria::Valor(recibo.iDinheiro), true, false, false, 40) + fim + s("CARTAO")
                            + TrataTexto(TSangria::Valor(recibo.iCartao), true, false, false, 42) + fim + s("CHEQUE")
                            + TrataTexto(TSangria::Valor(recibo.iCheque), true, false, false, 42) + fim;
    const QString total = s("TOTAL") + TrataTexto(TSangria::Valor(recibo.Total()), true, false, false, 43) + fim;
    const QString obs = temObs ? s("Observações:") + fim + TSangria::Observacao48(recibo.sObs) : QString();

    QStringList blocos;
    blocos << Centraliza(s("-"), s("SANGRIA DE CAIXA"), 48) + fim + cabecalho + tracos;
    blocos << valores + tracos + total + (bDaruma && !temObs ? QString() : tracos) + obs + tracos;
    if (bDaruma)
        blocos << s("\n\n\n<gui></gui>");
    blocos << Centraliza(s("-"), s("VIA DO CAIXA"), 48) + fim + cabecalho + Centraliza(s("-"), s("SANGRIA DE CAIXA"), 48) + fim;
    blocos << valores + tracos + total + tracos + obs + fim;
    blocos << s("VALORES ENTREGUES") + fim + fim + s("PARA: ") + AddCarater(s("_"), 30) + fim + fim + fim
                  + Centraliza(s(" "), AddCarater(s("_"), 30), 48) + fim + Centraliza(s(" "), s("ASS. RETIRANTE"), 48) + fim + tracos;
    return blocos;
}
} // namespace

QString TSangria::Observacao48(const QString& sObs)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas;
    for (const QString& sParte : sObs.split(quebra))
        for (const QString& sLinha : Texto::QuebraTexto(sParte, 48))
            linhas << sLinha.trimmed();
    return linhas.join(QStringLiteral("\r\n")) + QLatin1Char('\n');
}

QStringList TSangria::BlocosRecibo(const TReciboSangria& recibo)
{
    return blocosTermicaSangria(recibo, false);
}

QStringList TSangria::BlocosDaruma(const TReciboSangria& recibo)
{
    return blocosTermicaSangria(recibo, true);
}
