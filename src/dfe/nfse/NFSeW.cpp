#include "dfe/nfse/NFSeW.h"

#include "core/Dinheiro.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWABRASFv1.h"
#include "dfe/nfse/NFSeWABRASFv2.h"
#include "dfe/nfse/NFSeWAgili.h"
#include "dfe/nfse/NFSeWCONAM.h"
#include "dfe/nfse/NFSeWEGoverneISS.h"
#include "dfe/nfse/NFSeWEL.h"
#include "dfe/nfse/NFSeWEquiplano.h"
#include "dfe/nfse/NFSeWGoverna.h"
#include "dfe/nfse/NFSeWISSDSF.h"
#include "dfe/nfse/NFSeWInfisc.h"
#include "dfe/nfse/NFSeWSP.h"

namespace zvnfs {

TNFSeWClass::TNFSeWClass(TNFSeW* ANFSeW) : FpNFSeW(ANFSeW)
{
    Gerador.FIgnorarTagNivel = QStringLiteral("|?xml version|NFSe xmlns|infNFSe versao|obsCont|obsFisco|");
}

TNFSeWClass::~TNFSeWClass() = default;

QString TNFSeWClass::ObterNomeArquivo()
{
    throw EZvDFeException(QLatin1String(NomeClasse()) + QStringLiteral(".ObterNomeArquivo, não implementado"));
}

bool TNFSeWClass::GerarXml()
{
    throw EZvDFeException(QLatin1String(NomeClasse()) + QStringLiteral(".GerarXml, não implementado"));
}

void TNFSeWClass::GerarAssinatura()
{
    TSignature& assinatura = NFSe->signature;
    const bool cheia = !assinatura.DigestValue.isEmpty() && !assinatura.SignatureValue.isEmpty() &&
                       !assinatura.X509Certificate.isEmpty();
    const bool vazia = assinatura.DigestValue.isEmpty() && assinatura.SignatureValue.isEmpty() &&
                       assinatura.X509Certificate.isEmpty();
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TnfseTagAssinatura::taSempre: gerar = true; break;
    case TnfseTagAssinatura::taNunca: gerar = false; break;
    case TnfseTagAssinatura::taSomenteSeAssinada: gerar = cheia; break;
    case TnfseTagAssinatura::taSomenteParaNaoAssinada: gerar = vazia; break;
    }
    if (!gerar)
        return;
    // A signature read with the note refers to the element it signed; a new one to the RPS.
    if (assinatura.URI.startsWith(QLatin1Char('#')))
        assinatura.URI.remove(0, 1);
    if (assinatura.URI.isEmpty())
        assinatura.URI = NFSe->InfID.ID;
    assinatura.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    assinatura.GerarXMLNFSe();
    Gerador.ArquivoFormatoXML += assinatura.Gerador.ArquivoFormatoXML;
}

QString TNFSeWClass::AtributoNameSpace(const QString& schema) const
{
    // A namespace that already names its schema file ("…/nfse.xsd") is whole: the file name of a
    // request ("nfse v2 01.xsd") after it makes no URI at all.
    QString parte = URL.endsWith(QLatin1String(".xsd")) ? QString() : schema;
    if (!parte.isEmpty() && !URL.endsWith(QLatin1Char('/')))
        parte.prepend(QLatin1Char('/'));
    const QString prefixo = Prefixo4.trimmed();
    if (!prefixo.isEmpty()) {
        QString nome = prefixo;
        nome.remove(QLatin1Char(':'));
        return QStringLiteral(" xmlns:") + nome + QStringLiteral("=\"") + URL + parte + QLatin1Char('"');
    }
    return QStringLiteral(" xmlns=\"") + URL + parte + QLatin1Char('"');
}

void TNFSeWClass::IniciarGeracao()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.NivelIdentacao = 0;
    Gerador.Prefixo = Prefixo4;
}

void TNFSeWClass::Campo(TpcnTipoCampo Tipo, const char* ID, const char* TAG, int min, int max, int ocorrencias,
                        const QVariant& valor, const char* Descricao)
{
    Gerador.wCampoNFSe(Tipo, QLatin1String(ID), QLatin1String(TAG), min, max, ocorrencias, valor,
                       QString::fromUtf8(Descricao));
}

void TNFSeWClass::Grupo(const char* TAG)
{
    Gerador.wGrupoNFSe(QLatin1String(TAG));
}

void TNFSeWClass::Grupo(const QString& TAG)
{
    Gerador.wGrupoNFSe(TAG);
}

QString TNFSeWClass::ComQuebras(const QString& texto) const
{
    QString t = texto;
    return t.replace(QLatin1Char(';'), QuebradeLinha);
}

double TNFSeWClass::ValorDe(const TDecimal4& valor)
{
    return valor.ParaDouble();
}

QString TNFSeWClass::DDD(const QString& telefone)
{
    const QString d = ZvUtil::OnlyDigits(telefone);
    if (d.size() == 11)
        return d.left(3);
    if (d.size() == 10)
        return d.left(2);
    return {};
}

QString TNFSeWClass::Telefone8(const QString& telefone)
{
    return ZvUtil::OnlyDigits(telefone).right(8);
}

TNFSeW::TNFSeW(TNFSe& AOwner) : FNFSe(AOwner)
{
    Clear();
}

TNFSeW::~TNFSeW() = default;

void TNFSeW::Clear()
{
    FLayOutXML = TLayOutXML::loNone;
    FNFSeWClass.reset();
    FNFSeWClass = std::make_unique<TNFSeWClass>(this);
}

bool LeiauteLevaDescontoIncondicionado(TLayOutXML leiaute)
{
    switch (leiaute) {
    case TLayOutXML::loABRASFv1:
    case TLayOutXML::loABRASFv2:
    case TLayOutXML::loInfisc:
    case TLayOutXML::loAgili:
    case TLayOutXML::loNone: return true;
    default: return false;
    }
}

namespace {

TCentavos centavosNFSeW(const TDecimal4& d) { return TCentavos::DeReais(d.ParaDouble()); }
TDecimal4 decimalNFSeW(TCentavos c) { return TDecimal4::DeBruto(c.Centavos() * 100); }

} // namespace

void ValoresPagosNoLeiaute(TNFSe& nfse, TLayOutXML leiaute)
{
    if (LeiauteLevaDescontoIncondicionado(leiaute))
        return;
    TValores& v = nfse.Servico.Valores;
    const TCentavos desconto = centavosNFSeW(v.DescontoIncondicionado);
    if (desconto.Centavos() > 0) {
        const TCentavos servicos = centavosNFSeW(v.ValorServicos);
        v.ValorServicos = decimalNFSeW(desconto > servicos ? TCentavos() : servicos - desconto);
        v.DescontoIncondicionado = TDecimal4();
    }
    const TCentavos pago = centavosNFSeW(v.ValorServicos);
    TCentavos teto = pago - centavosNFSeW(v.ValorDeducoes);
    if (teto.Centavos() < 0)
        teto = TCentavos();
    if (centavosNFSeW(v.BaseCalculo) > teto)
        v.BaseCalculo = decimalNFSeW(teto);

    // The items carry the note's value in their totals (DSF's provider sums them, and signs the
    // note's value): what they hold above it (the discount, a value typed lower on the RPS) comes
    // off them by their totals, what they lack goes on the last; each unit value is what its
    // total leaves over its quantity.
    TItemServicoCollection& itens = nfse.Servico.ItemServico;
    std::vector<TCentavos> pesos;
    TCentavos soma;
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = itens[i];
        pesos.push_back(centavosNFSeW(it.ValorTotal.Bruto() > 0 ? it.ValorTotal : it.ValorServicos));
        soma += pesos.back();
    }
    if (soma.Centavos() <= 0 || soma == pago)
        return;
    std::vector<TCentavos> partes(pesos.size());
    if (soma > pago)
        partes = Dinheiro::Rateio(soma - pago, pesos, pesos);
    else
        partes.back() = -(pago - soma);
    for (int i = 0; i < itens.Count() && static_cast<size_t>(i) < partes.size(); ++i) {
        TItemServicoCollectionItem& it = itens[i];
        const TCentavos resta = pesos[static_cast<size_t>(i)] - partes[static_cast<size_t>(i)];
        if (it.ValorTotal.Bruto() > 0 || it.ValorServicos.Bruto() <= 0)
            it.ValorTotal = decimalNFSeW(resta);
        if (it.ValorServicos.Bruto() > 0)
            it.ValorServicos = decimalNFSeW(resta);
        if (it.BaseCalculo > it.ValorServicos && it.ValorServicos.Bruto() > 0)
            it.BaseCalculo = it.ValorServicos;
        it.DescontoIncondicionado = TDecimal4();
        if (it.Quantidade.Bruto() > 0) {
            // total (ten-thousandths) over the quantity (ten-thousandths), in whole numbers, a half away from zero
            const qint64 iTotal = resta.Centavos() * 1000000, iQtd = it.Quantidade.Bruto();
            it.ValorUnitario = TDecimal4::DeBruto((iTotal >= 0 ? iTotal + iQtd / 2 : iTotal - iQtd / 2) / iQtd);
        }
    }
}

bool TNFSeW::GerarXml()
{
    ValoresPagosNoLeiaute(FNFSe, FLayOutXML);
    return FNFSeWClass->GerarXml();
}

void TNFSeW::ApplyLayOutXML(TLayOutXML Value)
{
    if (Value == FLayOutXML)
        return;
    FNFSeWClass.reset();
    switch (Value) {
    case TLayOutXML::loABRASFv1: FNFSeWClass = std::make_unique<TNFSeW_ABRASFv1>(this); break;
    case TLayOutXML::loABRASFv2: FNFSeWClass = std::make_unique<TNFSeW_ABRASFv2>(this); break;
    case TLayOutXML::loSP: FNFSeWClass = std::make_unique<TNFSeW_SP>(this); break;
    case TLayOutXML::loEGoverneISS: FNFSeWClass = std::make_unique<TNFSeW_EGoverneISS>(this); break;
    case TLayOutXML::loEL: FNFSeWClass = std::make_unique<TNFSeW_EL>(this); break;
    case TLayOutXML::loEquiplano: FNFSeWClass = std::make_unique<TNFSeW_Equiplano>(this); break;
    case TLayOutXML::loInfisc: FNFSeWClass = std::make_unique<TNFSeW_Infisc>(this); break;
    case TLayOutXML::loISSDSF: FNFSeWClass = std::make_unique<TNFSeW_ISSDSF>(this); break;
    case TLayOutXML::loGoverna: FNFSeWClass = std::make_unique<TNFSeW_Governa>(this); break;
    case TLayOutXML::loCONAM: FNFSeWClass = std::make_unique<TNFSeW_CONAM>(this); break;
    case TLayOutXML::loAgili: FNFSeWClass = std::make_unique<TNFSeW_Agili>(this); break;
    default: FNFSeWClass = std::make_unique<TNFSeWClass>(this); break;
    }
    FNFSeWClass->NFSe = &FNFSe;
    FLayOutXML = Value;
}

} // namespace zvnfs
