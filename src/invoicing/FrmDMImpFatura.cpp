// The invoice's print module: its questions, the cash print family's routines and the report.
#include "invoicing/FrmDMImpFatura.h"

#include "devices/ImpressaoCaixa.h"
#include "core/FormaPagamento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariantMap>
#include "core/Dinheiro.h"

TFrmDMImpFatura::TFrmDMImpFatura(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpFatura::~TFrmDMImpFatura() = default;

// Fills m_dados from the invoice in iCodFatura and returns false when there is none. The text,
// block and report routines read m_dados without loading it, so this has to succeed before any of
// them runs.
bool TFrmDMImpFatura::CarregaInfo()
{
    m_dados = ImpFatura::Carrega(m_principal, iCodFatura, dRecibo);
    return m_dados.Existe();
}

// Hands the printing choice to ImpressaoCaixa::Imprime and returns its result. This method
// supplies the routines for each kind of output and the step to run before them.
bool TFrmDMImpFatura::ChamaImpressao()
{
    IMensagens& msg = m_principal.Mensagens();
    // The invoice is read once the option (or the user) says to print, and "Impressão
    // detalhada?" comes after it, before any printer is opened: a conclusion that prints nothing
    // reads nothing.
    TRotinasRecibo r = rotinas();
    r.antes = [this, &msg](const QString& sModelo) {
        // A model that is neither TINTA nor a text output stops here, so it costs no database read
        // and raises no question.
        if (sModelo != QLatin1String("TINTA") && !ImpFatura::SaidaTexto(sModelo))
            return false;
        // A database error becomes a message and a false result here instead of passing up through
        // the print call. An invoice that is not found also gives false, but without a message
        // from this code.
        try {
            if (!CarregaInfo())
                return false;
        } catch (const TErroBanco& e) {
            msg.Erro(s("Não foi possível ler a fatura para imprimir: ") + e.Mensagem(), s("ERRO"));
            return false;
        }
        // The answer is kept in a member because Relatorio() reads it later to choose both the
        // layout and the rows. It is asked only after the invoice has loaded.
        bDetalhada = msg.Pergunta(s("Impressão detalhada?"), kPergunta);
        return true;
    };
    return ImpressaoCaixa::Imprime(m_principal, s("FATURA"), s("Deseja imprimir a FATURA agora?"), r, bForcaImp);
}

// The routines capture this object, so it must outlive the returned value. They read m_dados when
// they are called, not when they are created, which is why they can be prepared before the invoice
// is loaded.
TRotinasRecibo TFrmDMImpFatura::rotinas()
{
    TRotinasRecibo r;
    r.tinta = [this](int) { Imprimir(); };
    r.texto = [this](TPrintGNRDialog& imp, int iColunas) { ImprimirBob(imp, iColunas); };
    r.blocos48 = [this] { return BlocosBematech(); };
    r.blocosDaruma = [this] { return BlocosDaruma(); };
    return r;
}

// Writes the loaded invoice to the open printer dialog at the column width it is given. The block
// routines below use the same data, detail choice and change text, and differ only in the output
// they name.
void TFrmDMImpFatura::ImprimirBob(TPrintGNRDialog& imp, int iColunas)
{
    ImpFatura::EscreveBobina(m_principal, imp, iColunas, m_dados, DetalhadaNoTexto(), sTroco);
}

QStringList TFrmDMImpFatura::BlocosBematech()
{
    return ImpFatura::Blocos(m_principal, m_dados, ImpFatura::TSaida::Bematech, DetalhadaNoTexto(), sTroco);
}

QStringList TFrmDMImpFatura::BlocosDaruma()
{
    return ImpFatura::Blocos(m_principal, m_dados, ImpFatura::TSaida::Daruma, DetalhadaNoTexto(), sTroco);
}

namespace {

// "CARTÃO" and the others as the report's payment kinds list them; none for other codes.
std::pair<int, QString> formaDMImpFatura(const QString& sTipo)
{
    using F = TFormaPagamento;
    // The position in this list is also the print order: Dinheiro gives 1, Cartao 2 and Deposito
    // 7. Inserting or moving an entry therefore reorders the payment rows of the summary report.
    static const QList<std::pair<QString, const char*>> formas = {
        {Codigo(F::Dinheiro), "DINHEIRO"}, {Codigo(F::Cartao), "CARTÃO"},      {Codigo(F::Cheque), "CHEQUE"},   {Codigo(F::Boleto), "BOLETO"},
        {Codigo(F::Vale), "VALE COMPRA"}, {Codigo(F::Previsto), "PREVISTO"}, {Codigo(F::Deposito), "DEP/DOC/TED"}};
    for (int i = 0; i < formas.size(); ++i)
        if (sTipo == formas[i].first)
            return {i + 1, s(formas[i].second)};
    // An unknown code sorts after the seven listed kinds and has an empty name, yet its row and
    // amount are still printed.
    return {99, QString()};
}

} // namespace

// Builds the rows first and the heading texts afterwards, all from m_dados, so CarregaInfo() must
// have run. bDetalhada selects the layout and the matching row shape together: three columns in
// the summary, five in the detailed report. Returns null, with m_erro handed over for the reason,
// when the layout cannot be created.
std::unique_ptr<TRelatorio> TFrmDMImpFatura::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio =
        ImpFatura::NovoRelatorio(m_principal, bDetalhada ? QStringLiteral("ImpFaturaDetalhado") : QStringLiteral("ImpFatura"), m_erro);
    if (!relatorio)
        return nullptr;
    const TImpFatura& d = m_dados;
    QList<QVariantMap> linhas;
    if (!bDetalhada) {
        for (const TItemImpFatura& x : d.itens)
            linhas << ImpFatura::LinhaRelatorio(QStringLiteral("1"), s("ITENS DA FATURA"), {s("Tipo"), s("Informações"), s("Valor R$")},
                                       {x.item.sTipo, x.item.sInfoAdicional, x.item.iValor.Texto()});
        // One row per kind, in the kinds' order.
        QList<std::pair<int, QString>> formas;
        // Kinds already listed. The amount below is asked for per kind, so a repeated kind would
        // print the same total again: payments in cash, card and cash give two rows, not three.
        QStringList vistos;
        for (const TPagamentoImpFatura& p : d.pagamentos) {
            if (vistos.contains(p.sTipo))
                continue;
            vistos << p.sTipo;
            formas << std::pair{formaDMImpFatura(p.sTipo).first, p.sTipo};
        }
        // Stable, so that unknown kinds, which all share 99, keep the order of the payments. For
        // example, an unknown kind, a cheque and cash, numbered 99, 3 and 1, come out as cash,
        // cheque, unknown.
        std::stable_sort(formas.begin(), formas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [ordem, sTipo] : formas)
            linhas << ImpFatura::LinhaRelatorio(QStringLiteral("2"), s("FORMAS DE PAGAMENTOS"), {s("Tipo"), QString(), s("Valor R$")},
                                       {formaDMImpFatura(sTipo).second, QString(), d.TotalForma(sTipo).Texto()});
    } else {
        // A separate pass puts the FRANQUIA rows together at the top, wherever they stand in the
        // invoice. The next loop skips them so that none is printed twice.
        for (const TItemImpFatura& x : d.itens) {
            if (x.item.sTipo != QLatin1String("FRANQUIA"))
                continue;
            linhas << ImpFatura::LinhaRelatorio(QStringLiteral("0"), s("FRANQUIAS"), {s("Tipo"), QString(), s("Informações"), QString(), s("Valor R$")},
                                       {x.item.sTipo, QString(), s("OS Nº: ") + x.item.sInfoAdicional, QString(),
                                        x.item.iValor.Texto()});
        }
        const QStringList cabecas{s("Qtd."), s("Unid."), s("Descrição"), s("Unit. R$"), s("Total R$")};
        for (const TItemImpFatura& x : d.itens) {
            const TItemFatura& it = x.item;
            if (it.sTipo == QLatin1String("FRANQUIA"))
                continue;
            const ImpFatura::TDocumentoRelatorio doc = ImpFatura::DocumentoRelatorio(m_principal, it, s("Número:"));
            const QString sLinha1 = s("Tipo: ") + it.sTipo + s("    Informações: ") + doc.sInfo;
            // The total is the item's value on the invoice, while subtotal, discounts and delivery
            // come from the document behind it. Both heading lines are repeated on every row of
            // the group.
            const QString sLinha2 = s("Total: ") + it.iValor.Texto() + s("    Subtotal: ")
                                    + doc.iSubTotal.Texto() + s("    Descontos: ")
                                    + doc.iDesconto.Texto() + s("    Entrega: ") + doc.iEntrega.Texto();
            // The group key comes from the item's code, so item 7 gives "D7". The letter keeps it
            // apart from the fixed keys "0" and "P".
            const QString sGrupo = s("D%1").arg(it.iCodItem);
            // An order without parts or services has no group.
            for (const TDetalheFatura& det : ImpFatura::LinhasRelatorio(x))
                linhas << ImpFatura::LinhaRelatorio(sGrupo, QString(), cabecas,
                                           {Texto::FloatToStr(det.dQtd), det.sUnidade, det.sDescricao,
                                            det.iUnitario.Texto(), det.iTotal.Texto()},
                                           sLinha1, sLinha2);
        }
        // Payments are not merged by kind here, since each one has its own date, due date and
        // instalment to show. A missing date leaves its cell empty.
        for (const TPagamentoImpFatura& p : d.pagamentos) {
            const QString sData = p.data.isValid() ? p.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            const QString sBom = p.bomPara.isValid() ? p.bomPara.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            linhas << ImpFatura::LinhaRelatorio(QStringLiteral("P"), s("FORMAS DE PAGAMENTOS"),
                                       {s("Tipo"), s("Data"), s("Bom para"), s("Parcela"), s("Valor R$")},
                                       {p.sTipoPgt, sData, sBom, p.sParcela, p.iValor.Texto()});
        }
    }
    relatorio->DefineDados(TDadosRelatorio::DasLinhas(linhas));

    relatorio->DefineParametro(QStringLiteral("EdtTitNome"), s("Cliente:"));
    relatorio->DefineParametro(QStringLiteral("NOMECLI"), d.sNome);
    relatorio->DefineParametro(QStringLiteral("CNPJ"), Texto::ColocaMascaraCPFCNPJ(d.sCnpj.trimmed()));
    // The caption follows the number printed (the register's one for a registered customer).
    relatorio->DefineParametro(QStringLiteral("edtTitCPFCNPJ"), d.sCnpj.trimmed().isEmpty() ? s("CNPJ/CPF:")
                                                                : ImpFatura::Juridico(d.sCnpj)  ? s("CNPJ:")
                                                                                                : s("CPF:"));
    // A negative number is shown as 0, so -1 prints as "FATURA N°: 0".
    relatorio->DefineParametro(QStringLiteral("EdtTitFatura"), s("FATURA N°: ") + QString::number(qMax(0, d.fatura.iNumero)));
    relatorio->DefineParametro(QStringLiteral("CM_DAT_EMI"), d.fatura.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio->DefineParametro(QStringLiteral("CM_TOT_TAL"), d.fatura.iTotal.Texto());
    relatorio->DefineParametro(QStringLiteral("CM_SUB_TOT"), d.fatura.iSubTotal.Texto());
    relatorio->DefineParametro(QStringLiteral("CM_TOT_DES"), d.fatura.iDesconto.Texto());
    relatorio->DefineParametro(QStringLiteral("CM_TOT_ACR"), d.fatura.iAcrescimo.Texto());
    relatorio->DefineParametro(QStringLiteral("edtTroco"), sTroco);
    // The deposit lines show only on a deposit invoice, the remarks only when there are some.
    const bool bSinal = d.fatura.sTipo == Codigo(TTipoFatura::Sinal);
    // These four parameters are set for every invoice, with empty text when it is not a deposit,
    // so the layout needs no knowledge of the invoice type.
    relatorio->DefineParametro(QStringLiteral("lblLancado"), bSinal ? s("Total lançado:") : QString());
    relatorio->DefineParametro(QStringLiteral("Lancado"), bSinal ? d.iLancado.Texto() : QString());
    relatorio->DefineParametro(QStringLiteral("lblRestante"), bSinal ? s("Dívida restante:") : QString());
    relatorio->DefineParametro(QStringLiteral("Restante"), bSinal ? d.iRestante.Texto() : QString());
    const QString sObs = d.fatura.sObs.trimmed();
    relatorio->DefineParametro(QStringLiteral("lblObs"), sObs.isEmpty() ? QString() : s("OBS.:"));
    relatorio->DefineParametro(QStringLiteral("CM_OBS"), sObs);
    const QString sAgora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // This is the moment the report is built, under either label; the invoice's own date goes in
    // CM_DAT_EMI.
    relatorio->DefineParametro(QStringLiteral("impresso"), (bDetalhada ? s("Emissão: ") : s("Impresso em: ")) + sAgora);
    return relatorio;
}

void TFrmDMImpFatura::Imprimir()
{
    // Built in its own statement so that m_erro already holds any failure when it is passed below;
    // the order in which arguments of a single call are evaluated is not fixed. A null report is
    // passed on too, and ownership moves to the preview.
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    ImpressaoCaixa::VisualizaRelatorio(std::move(relatorio), s("a FATURA"), m_erro);
}
