#include "dfe/nfe/ConsCad.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfe/MensagemLeitura.h"

bool TConsCad::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(RaizMensagemNFe("ConsCad", Versao));
    Gerador.wGrupo(QStringLiteral("infCons"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("GP04"), QStringLiteral("xServ"), 8, 8, 1,
                   QStringLiteral("CONS-CAD"), QStringLiteral("Descrição do serviço"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("GP05"), QStringLiteral("UF"), 2, 2, 1, UF,
                   QStringLiteral("Sigla da UF"));
    if (!IE.isEmpty())
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("GP06"), QStringLiteral("IE"), 2, 14, 1, IE,
                       QStringLiteral("Inscrição Estadual"));
    else if (!CNPJ.isEmpty())
        Gerador.wCampoCNPJCPF(QStringLiteral("GP07"), QStringLiteral("CNPJ"), CNPJ);
    else if (!CPF.isEmpty())
        Gerador.wCampoCNPJCPF(QStringLiteral("GP08"), QStringLiteral("CPF"), CPF);
    Gerador.wGrupo(QStringLiteral("/infCons"));
    Gerador.wGrupo(QStringLiteral("/ConsCad"));
    return Gerador.ListaDeAlertas.isEmpty();
}

namespace {

// Registries drop the leading zeros of a document; an empty one stays empty.
QString documentoConsCad(const TCampoMensagemNFe& c, const char* tag, int largura)
{
    const QString texto = c.str(tag).trimmed();
    if (texto.isEmpty() || texto.size() >= largura)
        return texto;
    return ZvUtil::PadLeftText(texto, largura, QLatin1Char('0'));
}

} // namespace

bool TRetConsCad::LerXML()
{
    try {
        if (!MensagemNFeLegivel(Leitor.Arquivo))
            return false;
        Leitor.Grupo = Leitor.Arquivo;
        const TCampoMensagemNFe c{Leitor};
        versao = c.atributo("versao");
        if (Leitor.rExtrai(1, QStringLiteral("infCons")).isEmpty())
            return false;
        CNPJ = documentoConsCad(c, "CNPJ", 14);
        CPF = documentoConsCad(c, "CPF", 11);
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        UF = c.str("UF");
        IE = c.str("IE");
        dhCons = c.datHor("dhCons");
        cUF = c.inteiro("cUF");
        int n = 1;
        for (; !Leitor.rExtrai(2, QStringLiteral("infCad"), {}, n).isEmpty(); ++n) {
            TInfCadCollectionItem& item = InfCad.Add();
            CNPJ = documentoConsCad(c, "CNPJ", 14);
            CPF = documentoConsCad(c, "CPF", 11);
            item.CNPJ = CNPJ;
            item.CPF = CPF;
            item.IE = c.str("IE");
            item.UF = c.str("UF");
            item.cSit = c.inteiro("cSit");
            item.indCredNFe = c.inteiro("indCredNFe");
            item.indCredCTe = c.inteiro("indCredCTe");
            item.xNome = c.str("xNome");
            item.xFant = c.str("xFant");
            item.xRegApur = c.str("xRegApur");
            item.CNAE = c.inteiro("CNAE");
            item.dIniAtiv = c.dat("dIniAtiv");
            item.dUltSit = c.dat("dUltSit");
            item.dBaixa = c.dat("dBaixa");
            item.IEUnica = c.str("IEUnica");
            item.IEAtual = c.str("IEAtual");
            item.xLgr = c.str("xLgr");
            item.nro = c.str("nro");
            item.xCpl = c.str("xCpl");
            item.xBairro = c.str("xBairro");
            item.cMun = c.inteiro("cMun");
            item.xMun = c.str("xMun");
            item.CEP = c.inteiro("CEP");
        }
        if (n == 1)
            InfCad.Add();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
