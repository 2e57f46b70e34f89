// The invoice items print: its questions, the cash print family's routines and the report.
#include "invoicing/FrmDMImpItemFatura.h"

#include "devices/ImpressaoCaixa.h"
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

// Prints the documents of one invoice without its payments. The static ChamaImpressao builds a
// module on the stack, has CarregaInfo fill m_dados, and hands ImpressaoCaixa::Imprime a set of
// lambdas for the possible outputs plus one that asks the questions. The answers settle
// bDetalhada, which the later outputs read, so loading comes first, then the questions, then
// printing. The text outputs pass through DetalhadaNoTexto, while the report uses bDetalhada
// directly.
TFrmDMImpItemFatura::TFrmDMImpItemFatura(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpItemFatura::~TFrmDMImpItemFatura() = default;

bool TFrmDMImpItemFatura::CarregaInfo()
{
    m_dados = ImpFatura::Carrega(m_principal, iCodFatura);
    return m_dados.Existe();
}

// The lambdas hold m, msg and sPergunta by reference, so the routines in r are valid only until
// this function returns and must not be stored for later.
bool TFrmDMImpItemFatura::ChamaImpressao(TDMPrincipal& principal, int iCodFatura, bool bItemAtualRecibo,
                                         const QString& sPerguntaJanela)
{
    IMensagens& msg = principal.Mensagens();
    TFrmDMImpItemFatura m(principal);
    m.iCodFatura = iCodFatura;
    try {
        // An invoice that is not found ends here without a message, before any question. A
        // database failure does show one, and the caller gets false in both cases.
        if (!m.CarregaInfo())
            return false;
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível ler a fatura para imprimir os itens: ") + e.Mensagem(), s("ERRO"));
        return false;
    }
    const QString sPergunta = sPerguntaJanela.isEmpty() ? s("Deseja imprimir os ITENS DA FATURA agora?") : sPerguntaJanela;
    TRotinasRecibo r;
    // The copy count is dropped here, because the report opens in the preview.
    r.tinta = [&m](int) { m.Imprimir(); };
    r.texto = [&m](TPrintGNRDialog& imp, int iColunas) { m.ImprimirBob(imp, iColunas); };
    r.blocos48 = [&m] { return m.BlocosBematech(); };
    r.blocosDaruma = [&m] { return m.BlocosDaruma(); };
    // Its own question whatever the option (a document not set to print is never asked), then
    // "Impressão detalhada?", both before any printer is opened.
    r.antes = [&](const QString& sModelo) {
        // A No ends the print before bDetalhada is touched.
        if (!msg.Pergunta(sPergunta, kPergunta))
            return false;
        // The && stops early: with a loose receipt as the current item the second question is
        // never shown and bDetalhada becomes false. The text models ask even then, and
        // DetalhadaNoTexto discards a Yes when the invoice has a receipt. A model that is neither
        // "TINTA" nor a text one returns false.
        if (sModelo == QLatin1String("TINTA"))
            m.bDetalhada = !bItemAtualRecibo && msg.Pergunta(s("Impressão detalhada?"), kPergunta);
        else if (ImpFatura::SaidaTexto(sModelo))
            m.bDetalhada = msg.Pergunta(s("Impressão detalhada?"), kPergunta);
        else
            return false;
        return true;
    };
    // The final true is the forced flag, so this PC's option adds no question of its own to the
    // one asked in r.antes.
    return ImpressaoCaixa::Imprime(principal, s("ITENS DA FATURA"), sPergunta, r, true);
}

void TFrmDMImpItemFatura::ImprimirBob(TPrintGNRDialog& imp, int iColunas)
{
    ImpFatura::EscreveBobinaItens(m_principal, imp, iColunas, m_dados, DetalhadaNoTexto());
}

QStringList TFrmDMImpItemFatura::BlocosBematech()
{
    return ImpFatura::BlocosTermicaItens(m_principal, m_dados, ImpFatura::TSaida::Bematech, DetalhadaNoTexto());
}

QStringList TFrmDMImpItemFatura::BlocosDaruma()
{
    return ImpFatura::BlocosTermicaItens(m_principal, m_dados, ImpFatura::TSaida::Daruma, DetalhadaNoTexto());
}

namespace {

// The product, service or sale item codes of a document's lines, in the order of its lines.
QStringList codigosDMImpItemFatura(TDMPrincipal& principal, const TItemFatura& it)
{
    QStringList r;
    const QSqlDatabase db = principal.DBAUTO();
    // -3 stands in for the key that does not apply, so that those parts of the union find nothing.
    // An "OS" item with iCodOs 15 binds 15, 15, -3 (parts, services, sale items); a "VENDA" item
    // with iCodVnd 8 binds -3, -3, 8.
    const int os = it.sTipo == QLatin1String("OS") ? it.iCodOs : -3;
    const int vnd = it.sTipo == QLatin1String("VENDA") ? it.iCodVnd : -3;
    // UNION ALL keeps repeated codes. A plain UNION would merge two lines of the same product into
    // one and shift the codes after it, which Relatorio pairs with the detail lines by position.
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CAST(CM_COD_PEC AS VARCHAR(50)) FROM TAB_PEC_OS WHERE CM_COD_OS = ? "
                                               "UNION ALL SELECT CAST(CM_COD_SVS AS VARCHAR(50)) FROM TAB_SVC_OS WHERE CM_COD_OS = ? "
                                               "UNION ALL SELECT CAST(CM_COD_ITE AS VARCHAR(50)) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"),
                                {os, os, vnd});
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

} // namespace

std::unique_ptr<TRelatorio> TFrmDMImpItemFatura::Relatorio()
{
    // A loose receipt does not force the short layout here, unlike in the text outputs.
    std::unique_ptr<TRelatorio> relatorio =
        ImpFatura::NovoRelatorio(m_principal, bDetalhada ? QStringLiteral("ImpItemFaturaDetalhado") : QStringLiteral("ImpItemFatura"), m_erro);
    if (!relatorio)
        return nullptr;
    const TImpFatura& d = m_dados;
    QList<QVariantMap> linhas;
    if (!bDetalhada) {
        // Every document, a deductible with its order's text.
        for (const TItemImpFatura& x : d.itens)
            linhas << ImpFatura::LinhaRelatorio(QStringLiteral("1"), s("ITENS DA FATURA"), {s("Tipo"), s("Informações"), s("Valor R$")},
                                           {x.item.sTipo, ImpFatura::DocumentoRelatorio(m_principal, x.item, s("N° ")).sInfo,
                                            x.item.iValor.Texto()});
    } else {
        // Deductibles get a pass of their own so that their rows come first, under the shared key
        // "0". The loop below skips them, otherwise they would appear twice.
        for (const TItemImpFatura& x : d.itens)
            if (x.item.sTipo == QLatin1String("FRANQUIA"))
                linhas << ImpFatura::LinhaRelatorio(QStringLiteral("0"), s("FRANQUIAS"),
                                               {s("Tipo"), QString(), s("Informações"), QString(), s("Valor R$")},
                                               {x.item.sTipo, QString(), s("OS Nº: ") + x.item.sInfoAdicional, QString(),
                                                x.item.iValor.Texto()});
        const QStringList cabecas{s("Qtd."), s("Un."), s("Descrição"), s("Valor Unit."), s("Total R$"), s("Código")};
        for (const TItemImpFatura& x : d.itens) {
            const TItemFatura& it = x.item;
            if (it.sTipo == QLatin1String("FRANQUIA"))
                continue;
            const QList<TDetalheFatura> detalhes = ImpFatura::LinhasRelatorio(x);
            const QStringList codigos = codigosDMImpItemFatura(m_principal, it);
            // With sTipo "OS", sInfo "N° 15" and a value of 120,00 this gives "OS: N° 15    Valor
            // R$ 120,00".
            const QString sTitulo = it.sTipo + s(": ") + ImpFatura::DocumentoRelatorio(m_principal, it, s("N° ")).sInfo + s("    Valor R$ ")
                                    + it.iValor.Texto();
            // The title travels on the detail rows, so an item without details adds nothing to the
            // report. The key "D" plus iCodItem keeps the rows of each item apart from those of
            // the others.
            for (int i = 0; i < detalhes.size(); ++i) {
                const TDetalheFatura& det = detalhes.at(i);
                // codigos.value(i) gives an empty string past the end of the list, so a detail
                // line without a matching code prints a blank code, where at(i) would be out of
                // range.
                linhas << ImpFatura::LinhaRelatorio(s("D%1").arg(it.iCodItem), sTitulo, cabecas,
                                               {Texto::FloatToStr(det.dQtd), det.sUnidade, det.sDescricao,
                                                det.iUnitario.Texto(), det.iTotal.Texto(),
                                                codigos.value(i)});
            }
        }
    }
    relatorio->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    // The captions follow the number printed.
    const bool bJuridico = ImpFatura::Juridico(d.sCnpj);
    relatorio->DefineParametro(QStringLiteral("EdtTitNome"), bJuridico ? s("Razão:") : s("Nome:"));
    relatorio->DefineParametro(QStringLiteral("edtTitCPFCNPJ"), bJuridico ? s("CNPJ:") : s("CPF:"));
    relatorio->DefineParametro(QStringLiteral("NOMECLI"), d.sNome);
    relatorio->DefineParametro(QStringLiteral("CPF"), Texto::ColocaMascaraCPFCNPJ(d.sCnpj.trimmed()));
    // A number below 1 means the invoice has not been issued: 0 prints "Não Emitida", 57 prints
    // "57".
    relatorio->DefineParametro(QStringLiteral("NUMERO"), d.fatura.iNumero < 1 ? s("Não Emitida") : QString::number(d.fatura.iNumero));
    relatorio->DefineParametro(QStringLiteral("CM_DAT_EMI"), d.fatura.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio->DefineParametro(QStringLiteral("CM_TOT_TAL"), d.fatura.iTotal.Texto());
    relatorio->DefineParametro(QStringLiteral("impresso"),
                               s("Impresso: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

void TFrmDMImpItemFatura::Imprimir()
{
    // A null report is passed on as well, together with m_erro, which Relatorio has filled by
    // then.
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    ImpressaoCaixa::VisualizaRelatorio(std::move(relatorio), s("os ITENS DA FATURA"), m_erro);
}
