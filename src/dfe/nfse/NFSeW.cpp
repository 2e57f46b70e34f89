#include "dfe/nfse/NFSeW.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWABRASFv1.h"
#include "dfe/nfse/NFSeWABRASFv2.h"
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
    QString parte = schema;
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

bool TNFSeW::GerarXml()
{
    return FNFSeWClass->GerarXml();
}

void TNFSeW::ApplyLayOutXML(TLayOutXML Value)
{
    if (Value == FLayOutXML)
        return;
    FNFSeWClass.reset();
    // The other layouts come with their own writers; until then their providers get the frame,
    // which refuses to write.
    switch (Value) {
    case TLayOutXML::loABRASFv1: FNFSeWClass = std::make_unique<TNFSeW_ABRASFv1>(this); break;
    case TLayOutXML::loABRASFv2: FNFSeWClass = std::make_unique<TNFSeW_ABRASFv2>(this); break;
    case TLayOutXML::loSP: FNFSeWClass = std::make_unique<TNFSeW_SP>(this); break;
    default: FNFSeWClass = std::make_unique<TNFSeWClass>(this); break;
    }
    FNFSeWClass->NFSe = &FNFSe;
    FLayOutXML = Value;
}

} // namespace zvnfs
