#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/ReferenciaConsumidorNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

// The header's own data: its kind of operation and emission, the series, the form of payment and
// a referenced fiscal-printer receipt. Every finding is a problem.

namespace {

bool vazioDados(const TRegistroNFe& cab, const char* sColuna)
{
    return cab.Texto(QString::fromLatin1(sColuna)).trimmed().isEmpty();
}

// The emission day and purpose the ban of a reference to a consumer's document reads.
bool referenciaConsumidorVedada(const TRegistroNFe& cab)
{
    return ReferenciaConsumidorNFe::Vedada(cab.Inteiro(QStringLiteral("CM_FIN_ALD")),
                                           cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate());
}

QString textoReferenciaConsumidor(const TRegistroNFe& cab, const QString& sDocumento)
{
    return ReferenciaConsumidorNFe::Mensagem(sDocumento, cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate());
}

} // namespace

bool TValidacaoNFe::ValidaDadosNFe()
{
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    bool problema = false;
    auto linhaEm = [&](const QString& sAba, const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(sAba, campo, texto);
        problema = true;
    };
    const QString aba = QStringLiteral("NF-E");
    auto linha = [&](const QString& campo, const QString& texto) { linhaEm(aba, campo, texto); };
    // A sale at a distance through a third party's platform names the platform, as the authority
    // requires of infIntermed.
    const int iPres = cab.Inteiro(QStringLiteral("CM_IND_PRES"));
    if (cab.Inteiro(QStringLiteral("CM_IND_INTERMED")) == 1 && (iPres == 2 || iPres == 3 || iPres == 4 || iPres == 9)) {
        if (!Texto::Cnpj(Texto::LimpaString(cab.Texto(QStringLiteral("CM_CNPJ_INTERMED")))))
            linha(QStringLiteral("INTERMEDIADOR"), s("Informe um CNPJ válido para o intermediador da venda."));
        const qsizetype n = cab.Texto(QStringLiteral("CM_ID_INTERMED")).trimmed().size();
        if (n < 2 || n > 60)
            linha(QStringLiteral("INTERMEDIADOR"),
                  s("Informe a identificação da loja no intermediador (de 2 a 60 caracteres)."));
    }
    // An NFC-e has no destination, nature, purpose or contingency data of its own to check.
    if (m_prep.Documento().NFCe()) {
        if (cab.Nulo(QStringLiteral("CM_TIP_EMI")))
            linha(s("TIPO DE EMISSÃO"), s("O tipo de emissão deve ser selecionado."));
        if (vazioDados(cab, "CM_SER_IE"))
            linha(s("SÉRIE"), s("A série da NF-e deve ser informada."));
        return problema;
    }

    if (vazioDados(cab, "CM_DES_TINO"))
        linha(s("DEST. DA OPERAÇÃO"), s("O destino da operação deve ser informado."));
    if (vazioDados(cab, "CM_NAT_OPE"))
        linha(s("NAT. OPERAÇÃO"), s("A natureza da operação deve ser informada."));
    if (cab.Texto(QStringLiteral("CM_NAT_OPE")).contains(QLatin1Char('&')))
        linha(s("NAT. OPERAÇÃO"), s("A natureza da operação não pode conter o caracter \"&\"."));
    const bool bSemTipEmi = cab.Nulo(QStringLiteral("CM_TIP_EMI"));
    if (bSemTipEmi)
        linha(s("TIPO DE EMISSÃO"), s("O tipo de emissão deve ser selecionado."));
    if (cab.Nulo(QStringLiteral("CM_FIN_ALD")))
        linha(s("FINALIDADE"), s("A finalidade da NF-e deve ser selecionada."));
    if (cab.Inteiro(QStringLiteral("CM_FIN_ALD")) == 4 && vazioDados(cab, "CM_CHV_NFE_REF"))
        linhaEm(s("NF-E REFERENCIADA"), s("CHAVE DA NF-E"),
                s("A Chave da NF-e referênciada deve ser informada para notas com finalidade: 4 - Devolução/Retorno."));
    const QString sDocumentoRef = ReferenciaConsumidorNFe::DocumentoDaChave(cab.Texto(QStringLiteral("CM_CHV_NFE_REF")));
    if (!sDocumentoRef.isEmpty() && referenciaConsumidorVedada(cab))
        linhaEm(s("NF-E REFERENCIADA"), s("CHAVE DA NF-E"), textoReferenciaConsumidor(cab, sDocumentoRef));
    const int iTipEmi = cab.Inteiro(QStringLiteral("CM_TIP_EMI"));
    if (const QString sRecusa = TFrmNovoModuloNFE::TipoEmissaoRecusado(iTipEmi); !bSemTipEmi && !sRecusa.isEmpty())
        linha(s("TIPO DE EMISSÃO"), sRecusa);
    const QString sSerie = cab.Texto(QStringLiteral("CM_SER_IE")).trimmed();
    if (sSerie.isEmpty()) {
        linha(s("SÉRIE"), s("A série da NF-e deve ser informada."));
        return problema;
    }
    bool bNumero = false;
    int iSerie = sSerie.toInt(&bNumero);
    if (!bNumero) {
        iSerie = 0;
        linha(s("SÉRIE"), s("A série da NF-e está preechida de forma incorreta. Informar apenas números."));
    }
    // 890 to 899 are the authority's own (the NF-e issued on its site): refused from a company's
    // application as the series above them are.
    if (iSerie >= 890)
        linha(s("SÉRIE"), s("As séries acima de 889 não são do emitente: utilize uma série até 889."));
    return problema;
}

bool TValidacaoNFe::ValidaPagtos()
{
    const QString aba = QStringLiteral("PAGAMENTOS");
    bool problema = false;
    auto linha = [&](const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(aba, campo, texto);
        problema = true;
    };
    if (m_prep.Documento().Cabecalho().Nulo(QStringLiteral("CM_FOR_PGT")))
        linha(QStringLiteral("FORMA DE PAGTO."), s("A forma de pagamentos deve ser informada."));
    if (!m_prep.Documento().NFCe())
        return problema;
    // The NFC-e's payment rows, each with its value and, for a card, what identifies the approval.
    const QList<QVariantMap> pagamentos =
        Sql::Linhas(m_prep.Db(),
                    QStringLiteral("SELECT CM_FORMA, CM_VAL_PGT, CM_BANDEIRA, CM_NUM_AUT, CM_CNPJ_CRED FROM TAB_PGTS_NFE "
                                   "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"),
                    {m_prep.Documento().CodDanfe()});
    const auto texto = [](const QVariantMap& p, const char* coluna) {
        return p.value(QString::fromLatin1(coluna)).toString().trimmed();
    };
    TCentavos vOutras;
    for (const QVariantMap& p : pagamentos) {
        const QString sForma = texto(p, "CM_FORMA");
        if (sForma != QLatin1String("01"))
            vOutras += TCentavos::DeColuna(p.value(QStringLiteral("CM_VAL_PGT")));
        if (sForma.isEmpty())
            linha(QStringLiteral("FORMA DE PAGTO."), s("A forma na grade de pagamentos deve ser informada."));
        if (TCentavos::DeColuna(p.value(QStringLiteral("CM_VAL_PGT"))) <= TCentavos())
            linha(QStringLiteral("VALOR"), s("O valor do pagamento deve ser maior que zero."));
        if (sForma != QLatin1String("03") && sForma != QLatin1String("04") && sForma != QLatin1String("17"))
            continue;
        if (texto(p, "CM_BANDEIRA").isEmpty())
            linha(QStringLiteral("BANDEIRA"), s("A bandeira para pagamentos em cartão deve ser informada."));
        if (texto(p, "CM_NUM_AUT").isEmpty())
            linha(s("Nº AUTORIZAÇÃO"), s("O número da autorização para pagamentos em cartão deve ser informado."));
        const QString sCnpj = texto(p, "CM_CNPJ_CRED");
        if (sCnpj.isEmpty())
            linha(QStringLiteral("CNPJ CRED."), s("O CNPJ da credenciadora para pagamentos em cartão deve ser informado."));
        else if (!Texto::Cnpj(Texto::LimpaString(sCnpj)))
            linha(QStringLiteral("CNPJ CRED."), s("O CNPJ da credenciadora informado está incorreto."));
    }
    // Only cash gives change: the other forms may not pass the note's total.
    const TCentavos vNF = m_prep.Documento().Cabecalho().Centavos(QStringLiteral("CM_TOT_NF"));
    if (vOutras > vNF)
        linha(QStringLiteral("VALOR"), s("Os pagamentos em formas que não são dinheiro (R$ %1) passam do total da NFC-e (R$ %2): "
                                         "só o dinheiro dá troco.")
                                           .arg(vOutras.Texto(), vNF.Texto()));
    return problema;
}

bool TValidacaoNFe::ValidaECF()
{
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    if (cab.Texto(QStringLiteral("CM_REF_ECF")).trimmed() != QLatin1String("S"))
        return false;
    const QString aba = QStringLiteral("CUPOM FISCAL");
    bool problema = false;
    auto linha = [&](const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(aba, campo, texto);
        problema = true;
    };
    if (referenciaConsumidorVedada(cab)) {
        linha(s("REFERENCIAR CUPOM"), textoReferenciaConsumidor(cab, ReferenciaConsumidorNFe::kCupomFiscal));
        return problema;
    }
    // A number left blank is also no number above zero: both rows say so.
    if (cab.Nulo(QStringLiteral("CM_NUM_COO_ECF")))
        linha(s("Nº COO"), s("Quando a opção referenciar cupom está marcada, o número de COO deve ser informado."));
    if (cab.Inteiro(QStringLiteral("CM_NUM_COO_ECF")) <= 0)
        linha(s("Nº COO"), s("O número de COO deve ser maior que zero."));
    if (cab.Nulo(QStringLiteral("CM_NUM_SEQ_ECF")))
        linha(s("Nº SEQ. ECF"),
              s("Quando a opção referenciar cupom está marcada, o número sequêncial do ECF deve ser informado."));
    if (cab.Inteiro(QStringLiteral("CM_NUM_SEQ_ECF")) < 1)
        linha(s("Nº SEQ. ECF"), s("O número sequêncial do ECF deve ser maior que zero."));
    return problema;
}
