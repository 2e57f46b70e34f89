// The loose receipt's print module.
#include "receivables/FrmDMImpRcbAvulso.h"

#include "core/FormaPagamento.h"
#include "receivables/ReciboAvulso.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QVariantMap>

// Holds what CarregaInfo() read, for Relatorio() to lay out. The header only declares it, so code
// that includes the header does not need the receipt and payment types.
struct TFrmDMImpRcbAvulso::TDados {
    TDadosReciboAvulso recibo;
    QList<TPagamentoFatura> pagamentos;
};

namespace {

// Each kind's line of details, as the receipt shows it.
QString detalheDMImpRcbAvulso(const TPagamentoFatura& p)
{
    // With "A", "B" and "123" this gives "A B Nº aut: 123". The outer trim removes the leading
    // blanks when the first two fields are empty, leaving "Nº aut: 123".
    if (p.sTipo == Codigo(TFormaPagamento::Cartao))
        return (p.sBandeira.trimmed() + QLatin1Char(' ') + p.sTipoCard.trimmed() + s(" Nº aut: ") + p.sNumApr.trimmed()).trimmed();
    // A cheque reads like "Nº: 15 - 001 Ag: 1234"; the labels stay even when a value is empty.
    if (p.sTipo == Codigo(TFormaPagamento::Cheque))
        return s("Nº: ") + p.sNumero.trimmed() + s(" - ") + p.sBanco.trimmed() + s(" Ag: ") + p.sAgencia.trimmed();
    return QString();
}

} // namespace

TFrmDMImpRcbAvulso::TFrmDMImpRcbAvulso(TDMPrincipal& principal) : m_p(principal) {}
// Defined here, where TDados is complete, because unique_ptr needs the full type to delete it.
TFrmDMImpRcbAvulso::~TFrmDMImpRcbAvulso() = default;

bool TFrmDMImpRcbAvulso::CarregaInfo()
{
    // Dropped before reading, so that after a failed load Relatorio() reports a missing receipt
    // instead of laying out the previous one.
    m_d.reset();
    TReciboAvulso logica(m_p);
    const auto r = logica.Le(iCodRec);
    // Called before the result is checked, so it runs even when no receipt is found. Relatorio()
    // later takes the company's name and city from m_p.QryAut.
    m_p.AbreAut();
    if (!r)
        return false;
    m_d = std::make_unique<TDados>();
    m_d->recibo = *r;
    m_d->pagamentos = logica.Pagamentos(iCodRec);
    return true;
}

std::unique_ptr<TRelatorio> TFrmDMImpRcbAvulso::Relatorio()
{
    m_erro.clear();
    if (!m_d) {
        m_erro = s("recibo não encontrado");
        return nullptr;
    }
    auto relatorio = std::make_unique<TRelatorio>(m_p, QStringLiteral("ReciboAvulso"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    const TDadosReciboAvulso& r = m_d->recibo;
    // Money, card and cheque, each kind together and in the order entered.
    static const struct {
        TFormaPagamento tipo;
        const char* titulo;
    } kSecoes[] = {{TFormaPagamento::Dinheiro, "DINHEIRO"}, {TFormaPagamento::Cartao, "CARTÃO"}, {TFormaPagamento::Cheque, "CHEQUE"}};
    QList<QVariantMap> linhas;
    // Going through the kinds outside and the payments inside groups the rows without a sort:
    // cheque 1, money, cheque 2 come out as money, cheque 1, cheque 2. A payment of another kind
    // matches no section and gets no row.
    for (int i = 0; i < 3; ++i)
        for (const TPagamentoFatura& p : m_d->pagamentos) {
            if (p.sTipo != Codigo(kSecoes[i].tipo))
                continue;
            QVariantMap l;
            l[QStringLiteral("SECAO")] = i;
            l[QStringLiteral("TITULO")] = s(kSecoes[i].titulo);
            l[QStringLiteral("INFO")] = detalheDMImpRcbAvulso(p);
            l[QStringLiteral("BOMPARA")] = p.bomPara;
            l[QStringLiteral("VALOR")] = p.iValor.Reais();
            linhas << l;
        }
    // Without rows DefineDados() is not called, and the receipt goes out with its parameters
    // alone.
    if (!linhas.isEmpty())
        relatorio->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    const auto par = [&relatorio](const char* nome, const QVariant& v) { relatorio->DefineParametro(QString::fromLatin1(nome), v); };
    par("NUMERO", QString::number(r.iCodRec));
    par("DATA", r.data.toString(QStringLiteral("dd/MM/yyyy")));
    par("RAZAO", r.sRazao);
    par("CPFCNPJ", Texto::ColocaMascaraCPFCNPJ(r.sCnpj.trimmed()).left(25));
    par("IE", r.sIe);
    par("TEL", r.sTel);
    // Number and complement bring their separator only when filled: "Rua A", "10" and "Sala 2"
    // give "Rua A, 10 - Sala 2", and without the number "Rua A - Sala 2".
    par("ENDERECO", (r.sEnd.trimmed() + (r.sNumEnd.trimmed().isEmpty() ? QString() : s(", ") + r.sNumEnd.trimmed())
                     + (r.sCmpEnd.trimmed().isEmpty() ? QString() : s(" - ") + r.sCmpEnd.trimmed())));
    par("VALOR", r.iValor.Reais());
    par("EXTENSO", r.sExtenso);
    par("PROVENIENTE", r.sProveniente);
    // Either a vehicle or a plate is enough to show the line, and then all four labels appear,
    // even beside an empty value.
    const QString sVeiculo = r.sVeiculo.trimmed().isEmpty() && r.sPlaca.trimmed().isEmpty()
                                 ? QString()
                                 : s("Veículo: ") + r.sVeiculo.trimmed() + s("  Placa: ") + r.sPlaca.trimmed() + s("  Cor: ")
                                       + r.sCor.trimmed() + s("  Ano: ") + r.sAno.trimmed();
    par("VEICULO", sVeiculo);
    par("OBS", r.sObs);
    par("EMPRESA", m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")));
    par("CIDADE", m_p.QryAut.Texto(QStringLiteral("CM_CID")).trimmed());
    return relatorio;
}

void TFrmDMImpRcbAvulso::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o RECIBO: ") + m_erro);
    // The reason comes from the report here, because m_erro stays empty once Relatorio() has
    // succeeded.
    if (!relatorio->Visualiza(nullptr))
        throw TErroImpressora(s("Não foi possível imprimir o RECIBO: ") + relatorio->Erro());
}
