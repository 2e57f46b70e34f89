#include "fiscal/nfe/preparacao/ValidacaoNFe.h"

#include "core/BeneficioFiscal.h"
#include "core/Calendario.h"
#include "fiscal/comum/BeneficioFiscalProduto.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QSet>

// The product and service lines, first to last, as the preparation holds them. Every finding is
// a problem; a line may give several.

namespace {

// The CFOPs of a return (finalidade 4), as the lines store them.
const QSet<QString> kCFOPsDevolucaoLinhas = [] {
    QSet<QString> c;
    for (const char* cfop :
         {"1201", "1202", "1203", "1204", "1208", "1209", "1410", "1411", "1503", "1504", "1505", "1506", "1553", "1660", "1661",
          "1662", "1903", "1918", "1919", "2201", "2202", "2203", "2204", "2208", "2209", "2410", "2411", "2503", "2504", "2505",
          "2506", "2553", "2660", "2661", "2662", "2903", "2918", "2919", "3201", "3202", "3211", "3503", "3553", "5201", "5202",
          "5208", "5209", "5210", "5410", "5411", "5412", "5413", "5503", "5553", "5555", "5556", "5660", "5661", "5662", "5918",
          "5919", "6201", "6202", "6208", "6209", "6210", "6410", "6411", "6412", "6413", "6503", "6553", "6555", "6556", "6660",
          "6661", "6662", "6918", "6919", "7201", "7202", "7210", "7211", "7553", "7556"})
        c.insert(QString::fromLatin1(cfop));
    return c;
}();

const QSet<QString> kCFOPsCSOSN102Linhas{QStringLiteral("5101"), QStringLiteral("5102"), QStringLiteral("5103"),
                                         QStringLiteral("5104"), QStringLiteral("5115")};
const QSet<QString> kCFOPsCSOSN500Linhas{QStringLiteral("5405"), QStringLiteral("5656"), QStringLiteral("5667")};

bool vazioLinhas(const TRegistroNFe& l, const char* sColuna)
{
    return l.Texto(QString::fromLatin1(sColuna)).trimmed().isEmpty();
}

bool contemELinhas(const TRegistroNFe& l, const char* sColuna)
{
    return l.Texto(QString::fromLatin1(sColuna)).contains(QLatin1Char('&'));
}

// An indicator is missing when null or negative.
bool semIndicadorLinhas(const TRegistroNFe& l, const char* sColuna)
{
    const QString c = QString::fromLatin1(sColuna);
    return l.Nulo(c) || l.Inteiro(c) < 0;
}

} // namespace

bool TValidacaoNFe::ValidaCFOPDevolucao(const QString& sCFOP)
{
    return kCFOPsDevolucaoLinhas.contains(sCFOP);
}

bool TValidacaoNFe::ValidaProdutos()
{
    const QString aba = QStringLiteral("PRODUTOS");
    const bool bNFCe = m_prep.Documento().NFCe();
    const bool bDevolucao = !bNFCe && m_prep.Documento().Cabecalho().Inteiro(QStringLiteral("CM_FIN_ALD")) == 4;
    bool problema = false;
    auto linha = [&](const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(aba, campo, texto);
        problema = true;
    };
    // Where the issuer's state applies rule 938, goods whose ST was paid before go to a
    // contributor only with the ST retained earlier whole (the group needs the consumer's rate).
    const TRegistroNFe& cab = m_prep.Documento().Cabecalho();
    const QString sUF = m_prep.UFEmitente().trimmed().toUpper();
    const bool bExigeRetido =
        !bNFCe && cab.Inteiro(QStringLiteral("CM_CONSU_FINAL")) == 0
        && Calendario::Valor(QStringLiteral("nfe.stretido.ufs"), QStringLiteral("NFe"), cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate(),
                             Calendario::Ambiente(cab.Inteiro(QStringLiteral("CM_TIP_AMB"))))
               .split(QLatin1Char(','), Qt::SkipEmptyParts)
               .contains(sUF);
    for (const TRegistroNFe& l : m_prep.Documento().Produtos()) {
        const QString desc = l.Texto(QStringLiteral("CM_DES_PROD"));
        const QString cod = l.Texto(QStringLiteral("CM_COD_PROD"));
        const QString cfop = l.Texto(QStringLiteral("CM_CFOP"));
        if (cfop.trimmed().isEmpty())
            linha(QStringLiteral("CFOP"), s("O CFOP do produto: ") + desc + s(" deve ser preenchido."));
        if (bDevolucao && !ValidaCFOPDevolucao(cfop)) {
            linha(QStringLiteral("CFOP"), s("O CFOP do produto: ") + desc + s(" não é um CFOP de DEVOLUÇÃO."));
            linha(QStringLiteral("CFOP"),
                  s("O CFOP ") + cfop + s(" não pode ser utilizado em uma NF-e com finalidade 4 - Devolução/Retorno."));
        }
        // The NFC-e keeps the CSOSN in CM_CST; each CSOSN admits only its own CFOPs.
        if (bNFCe && !cfop.trimmed().isEmpty()) {
            const QString sit = l.Texto(QStringLiteral("CM_CST")).trimmed();
            if ((sit == QLatin1String("102") || sit == QLatin1String("300")) && !kCFOPsCSOSN102Linhas.contains(cfop.trimmed()))
                linha(QStringLiteral("CFOP"),
                      s("Produto: ") + desc + s(" para o CSOSN 102/103 só são aceitos os CFOPs: 5101, 5102, 5103, 5104, 5115."));
            if (sit == QLatin1String("500") && !kCFOPsCSOSN500Linhas.contains(cfop.trimmed()))
                linha(QStringLiteral("CFOP"), s("Produto: ") + desc + s(" para o CSOSN 500 só são aceitos os CFOPs: 5405, 5656, 5667."));
        }
        const QString ncm = l.Texto(QStringLiteral("CM_NCM"));
        if (ncm.trimmed().isEmpty())
            linha(QStringLiteral("NCM"), desc + s(" O NCM deve ser informado."));
        else if (ncm.trimmed().size() != 8)
            linha(QStringLiteral("NCM"), desc + QLatin1Char('\r') + s("O NCM[") + ncm + s("] deve possui 8 caracteres."));
        if (vazioLinhas(l, "CM_ORI_GEM"))
            linha(QStringLiteral("ORIGEM"), s("A origem do produto: ") + desc + s(" deve ser informada."));
        if (cod.trimmed().isEmpty())
            linha(s("CÓDIGO"), s("O código do produto: ") + desc + s(" deve ser preenchido."));
        if (cod.contains(QLatin1Char('&')))
            linha(s("CÓDIGO"), s("O código do produto(") + desc + s(") não pode conter o caracter \"&\"."));
        if (desc.trimmed().isEmpty())
            linha(s("DESCRIÇÃO"), s("A descrição do produto: ") + cod + s(" deve ser preenchida."));
        if (desc.contains(QLatin1Char('&')))
            linha(s("DESCRIÇÃO"), s("A descrição do produto(") + desc + s(") não pode conter o caracter \"&\"."));
        // The issuing state's benefit code, where it requires one for the item's CST (930) or
        // refuses one for a CST of no benefit (928); a CSOSN of the Simples takes none.
        const QString sCst = l.Texto(QStringLiteral("CM_CST")).trimmed();
        if (sCst.size() == 2 && (bNFCe || l.Texto(QStringLiteral("CM_REG_TRI")).trimmed() == QLatin1String("N"))) {
            const QString sRecusa = BeneficioFiscal::Recusa(
                sUF, sCst, BeneficioFiscalProduto::Codigo(m_prep.Db(), l.Inteiro(QStringLiteral("CM_COD_EST")), sUF, sCst),
                cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate(), Calendario::Ambiente(cab.Inteiro(QStringLiteral("CM_TIP_AMB"))),
                s("O produto(") + desc + QLatin1Char(')'));
            if (!sRecusa.isEmpty())
                linha(QStringLiteral("CBENEF"), sRecusa);
        }
        validaTributosAproximados(l, aba, desc, cod, &problema);
        if (bNFCe)
            continue;
        const QString regime = l.Texto(QStringLiteral("CM_REG_TRI")).trimmed();
        if (regime == QLatin1String("S")) {
            if (l.Inteiro(QStringLiteral("CM_CSOSN")) <= 0)
                linha(QStringLiteral("ICMS"), s("O ICMS do produto(") + desc + s(") deve ser informado."));
        } else if (regime != QLatin1String("N")) {
            linha(QStringLiteral("REGIME"), s("O regime tributário do produto(") + desc + s(") deve ser informado."));
        } else if (vazioLinhas(l, "CM_CST")) {
            linha(QStringLiteral("ICMS"), s("O ICMS do produto(") + desc + s(") deve ser informado."));
        }
        const bool bRetido = regime == QLatin1String("S") ? l.Inteiro(QStringLiteral("CM_CSOSN")) == 500
                                                         : l.Texto(QStringLiteral("CM_CST")).trimmed() == QLatin1String("60");
        if (bExigeRetido && bRetido && l.Numero(QStringLiteral("CM_ALQ_ICMS_ST_RET_ANT")) <= 0
            && l.Numero(QStringLiteral("CM_ALQ_ICMS_ST")) <= 0)
            linha(s("ICMS ST RETIDO"),
                  s("O produto(") + desc + s(") vai a um contribuinte com a ST retida anteriormente: a SEFAZ de ") + sUF
                      + s(" exige a BC, a alíquota suportada pelo consumidor final, o ICMS próprio do substituto e o ICMS ST "
                          "retidos (rejeição 938). Preencha-os na aba ICMS ST do produto, ou dê entrada da compra pelo XML do "
                          "fornecedor e escolha a situação de novo."));
    }
    return problema;
}

bool TValidacaoNFe::ValidaServicos()
{
    const QString aba = s("SERVIÇOS");
    bool problema = false;
    auto linha = [&](const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(aba, campo, texto);
        problema = true;
    };
    for (const TRegistroNFe& l : m_prep.Documento().Servicos()) {
        const QString desc = l.Texto(QStringLiteral("CM_DES_PROD"));
        const QString cod = l.Texto(QStringLiteral("CM_COD_PROD"));
        if (vazioLinhas(l, "CM_CFOP"))
            linha(QStringLiteral("CFOP"), s("O CFOP do serviço: ") + desc + s(" deve ser preenchido."));
        if (cod.trimmed().isEmpty())
            linha(s("CÓDIGO"), s("O código do serviço: ") + desc + s(" deve ser preenchido."));
        if (cod.contains(QLatin1Char('&')))
            linha(s("CÓDIGO"), s("O código do serviço(") + desc + s(") não pode conter o caracter \"&\"."));
        if (desc.trimmed().isEmpty())
            linha(s("DESCRIÇÃO"), s("A descrição do serviço: ") + cod + s(" deve ser preenchida."));
        if (desc.contains(QLatin1Char('&')))
            linha(s("DESCRIÇÃO"), s("A descrição do serviço(") + desc + s(") não pode conter o caracter \"&\"."));
        validaTributosAproximados(l, aba, desc, cod, &problema);
        if (vazioLinhas(l, "CM_COD_MUN_IBGE"))
            linha(s("MUNICÍPIO OCOR."), s("ISSQN - O município de ocorrência do serviço(") + desc + s(") deve ser selecionado."));
        if (vazioLinhas(l, "CM_COD_MUN_SV"))
            linha(s("MUNICÍPIO INCID."), s("ISSQN - O município de incidência do serviço(") + desc + s(") deve ser selecionado."));
        if (semIndicadorLinhas(l, "CM_IND_ISS_SV"))
            linha(s("EXIG. ISS"), s("ISSQN - A Exigibilidade do ISS do serviço(") + desc + s(") deve ser informada."));
        if (semIndicadorLinhas(l, "CM_IND_INCENT_SV"))
            linha(s("IND. INCENT."), s("ISSQN - O Indicador de incentivo fiscal do serviço(") + desc + s(") deve ser informado."));
        if (vazioLinhas(l, "CM_COD_SV"))
            linha(s("COD. SERVIÇO"), s("ISSQN - O código do serviço(") + desc + s(") deve ser informado."));
    }
    return problema;
}

void TValidacaoNFe::validaTributosAproximados(const TRegistroNFe& l, const QString& sAba, const QString& sDesc,
                                              const QString& sCod, bool* bProblema)
{
    auto linha = [&](const QString& campo, const QString& texto) {
        AddLinhaGradeValidacao(sAba, campo, texto);
        *bProblema = true;
    };
    // Products and services say "produto" alike.
    if (vazioLinhas(l, "CM_POR_CNT_TRIB"))
        linha(QStringLiteral("% TRIB. APROX"),
              s("A porcentagem aproximada de tributos do produto: ") + sCod + s(" deve ser preenchida."));
    if (contemELinhas(l, "CM_POR_CNT_TRIB"))
        linha(QStringLiteral("% TRIB. APROX"),
              s("A porcentagem aproximada de tributos do produto(") + sDesc + s(") não pode conter o caracter \"&\"."));
    if (vazioLinhas(l, "CM_FONTE_TRIB"))
        linha(QStringLiteral("FONTE TRIB."),
              s("A fonte da porcentagem aproximada de tributos do produto: ") + sCod + s(" deve ser preenchida."));
    if (contemELinhas(l, "CM_FONTE_TRIB"))
        linha(QStringLiteral("FONTE TRIB."),
              s("A fonte da porcentagem aproximada de tributos do produto(") + sDesc + s(") não pode conter o caracter \"&\"."));
}
