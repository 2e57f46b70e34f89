#include "dfe/nfse/NFSeWCONAM.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QDateTime>
#include <QVariant>

namespace zvnfs {

namespace {

// A city's name as the layout wants it: no apostrophes, in upper case.
QString CidadeCONAM(const QString& nome)
{
    QString t = nome;
    return t.replace(QLatin1Char('\''), QLatin1Char(' ')).toUpper();
}

QString DocumentoCONAM(const QString& documento)
{
    QString t = documento;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return t.toUpper();
}

} // namespace

// The layout's amounts carry the decimal comma the program uses everywhere, whatever the
// machine's locale.
QString ValorCONAM(double valor)
{
    return ZvUtil::FloatToTextWithSeparator(valor, QLatin1Char(','), QStringLiteral("0.00"));
}

TNFSeW_CONAM::TNFSeW_CONAM(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_CONAM::ObterNomeArquivo()
{
    return ZvUtil::OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_CONAM::GerarXml()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.NivelIdentacao = 0;
    Gerador.Prefixo.clear();
    GerarRps();
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_CONAM::GerarRps()
{
    GerarReg20Item();
}

void TNFSeW_CONAM::GerarLocalPrestacao(const TEndereco& e)
{
    using namespace perfil;
    Campo(tcStr, "", "TipoLogLocPre", 1, 10, 1, e.TipoLogradouro, "Tipo do Logradouro da Prestação");
    Campo(tcStr, "", "LogLocPre", 1, 60, 1, e.Endereco, "Logradouro da Prestação");
    Campo(tcStr, "", "NumEndLocPre", 1, 10, 1, e.Numero, "Número da Prestação");
    Campo(tcStr, "", "ComplEndLocPre", 1, 60, 0, e.Complemento, "Complemento da Prestação");
    Campo(tcStr, "", "BairroLocPre", 1, 60, 1, e.Bairro, "Bairro da Prestação");
    Campo(tcStr, "", "MunLocPre", 1, 60, 1, CidadeCONAM(e.xMunicipio), "Município da Prestação");
    Campo(tcStr, "", "SiglaUFLocpre", 1, 2, 1, e.UF, "UF da Prestação");
    Campo(tcStr, "", "CepLocPre", 1, 8, 1, ZvUtil::OnlyDigits(e.CEP), "CEP da Prestação");
}

void TNFSeW_CONAM::GerarReg20Item()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    const TValores& v = s.Valores;
    const TDadosTomador& t = n.Tomador;
    const QString documento = DocumentoCONAM(t.IdentificacaoTomador.CpfCnpj);
    const bool consumidor = documento == QLatin1String("CONSUMIDOR");
    const TEndereco& cidade = consumidor ? n.PrestadorServico.Endereco : t.Endereco;
    Grupo("Reg20Item");
    Campo(tcStr, "", "TipoNFS", 1, 3, 1,
          n.IdentificacaoRps.Tipo == TnfseTipoRPS::trRPS ? QStringLiteral("RPS") : QStringLiteral("RPC"), "Tipo da NFS");
    Campo(tcStr, "", "NumRps", 1, 9, 1, n.IdentificacaoRps.Numero, "Número do RPS");
    Campo(tcStr, "", "SerRps", 1, 3, 1,
          n.IdentificacaoRps.Serie.isEmpty() ? QStringLiteral("001") : n.IdentificacaoRps.Serie, "Série do RPS");
    Campo(tcStr, "", "DtEmi", 1, 10, 1,
          n.DataEmissaoRps != 0 ? ZvUtil::DaysToDateTime(n.DataEmissaoRps).toString(QStringLiteral("dd/MM/yyyy"))
                                : QString(),
          "Data de Emissão");
    Campo(tcStr, "", "RetFonte", 1, 3, 1,
          v.IssRetido == TnfseSituacaoTributaria::stNormal ? QStringLiteral("NAO") : QStringLiteral("SIM"),
          "Retenção na Fonte");
    Campo(tcStr, "", "CodSrv", 1, 5, 1, s.ItemListaServico, "Código do Serviço");
    Campo(tcStr, "", "DiscrSrv", 1, 4000, 1, ComQuebras(s.Discriminacao), "Discriminação do Serviço");
    Campo(tcStr, "", "VlNFS", 1, 16, 0, ValorCONAM(ValorDe(v.ValorServicos)), "Valor da NFS");
    Campo(tcStr, "", "VlDed", 1, 16, 0, ValorCONAM(ValorDe(v.ValorDeducoes)), "Valor das Deduções");
    Campo(tcStr, "", "DiscrDed", 1, 4000, 1, ComQuebras(v.JustificativaDeducao), "Discriminação das Deduções");
    Campo(tcStr, "", "VlBasCalc", 1, 16, 0, ValorCONAM(ValorDe(v.BaseCalculo)), "Base de Cálculo");
    Campo(tcStr, "", "AlqIss", 1, 5, 0, ValorCONAM(ValorDe(v.Aliquota)), "Alíquota do ISS");
    Campo(tcStr, "", "VlIss", 1, 16, 0, ValorCONAM(ValorDe(v.ValorIss)), "Valor do ISS");
    Campo(tcStr, "", "VlIssRet", 1, 16, 0, ValorCONAM(ValorDe(v.ValorIssRetido)), "Valor do ISS Retido");
    Campo(tcStr, "", "CpfCnpTom", 1, 14, 1, documento, "CPF/CNPJ do Tomador");
    Campo(tcStr, "", "RazSocTom", 1, 60, 1, t.RazaoSocial, "Razão Social do Tomador");
    Campo(tcStr, "", "TipoLogtom", 1, 10, 1, t.Endereco.TipoLogradouro, "Tipo do Logradouro do Tomador");
    Campo(tcStr, "", "LogTom", 1, 60, 1, t.Endereco.Endereco, "Logradouro do Tomador");
    Campo(tcStr, "", "NumEndTom", 1, 10, 1, t.Endereco.Numero, "Número do Tomador");
    Campo(tcStr, "", "ComplEndTom", 1, 60, 0, t.Endereco.Complemento, "Complemento do Tomador");
    Campo(tcStr, "", "BairroTom", 1, 60, 1, t.Endereco.Bairro, "Bairro do Tomador");
    Campo(tcStr, "", "MunTom", 1, 60, 1, CidadeCONAM(cidade.xMunicipio), "Município do Tomador");
    Campo(tcStr, "", "SiglaUFTom", 1, 2, 1, cidade.UF, "UF do Tomador");
    Campo(tcStr, "", "CepTom", 1, 8, 1, ZvUtil::OnlyDigits(t.Endereco.CEP), "CEP do Tomador");
    Campo(tcStr, "", "Telefone", 0, 10, 1, Telefone8(t.Contato.Telefone), "Telefone do Tomador");
    Campo(tcStr, "", "InscricaoMunicipal", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal,
          "Inscrição Municipal do Tomador");
    GerarLocalPrestacao(n.LogradouLocalPrestacaoServico == TnfseLogradouroLocalPrestacaoServico::llpPrestador
                            ? n.PrestadorServico.Endereco
                            : t.Endereco);
    Campo(tcStr, "", "Email1", 1, 120, 1, t.Contato.Email, "E-mail do Tomador");
    for (int i = 0; i < n.email.Count(); ++i)
        Gerador.wCampo(tcStr, QString(), QStringLiteral("Email%1").arg(i + 2), 1, 120, 1, n.email[i].emailCC,
                       QStringLiteral("E-mail"));
    if (v.AliquotaPis.Bruto() > 0 || v.AliquotaCofins.Bruto() > 0 || v.AliquotaCsll.Bruto() > 0 ||
        v.AliquotaInss.Bruto() > 0 || v.AliquotaIr.Bruto() > 0)
        GerarReg30();
    Grupo("/Reg20Item");
}

void TNFSeW_CONAM::GerarReg30()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    QtdReg30 = 0;
    ValReg30 = 0;
    struct TTributo {
        const char* sigla;
        const TDecimal4& aliquota;
        const TDecimal4& valor;
    };
    const TTributo tributos[] = {{"PIS", v.AliquotaPis, v.ValorPis},
                                 {"COFINS", v.AliquotaCofins, v.ValorCofins},
                                 {"CSLL", v.AliquotaCsll, v.ValorCsll},
                                 {"INSS", v.AliquotaInss, v.ValorInss},
                                 {"IR", v.AliquotaIr, v.ValorIr}};
    Grupo("Reg30");
    for (const TTributo& t : tributos) {
        if (t.aliquota.Bruto() <= 0)
            continue;
        Grupo("Reg30Item");
        Campo(tcStr, "", "TributoSigla", 1, 6, 1, QLatin1String(t.sigla), "Sigla do Tributo");
        // Rates up to 100,00 have six characters with the comma.
        Campo(tcStr, "", "TributoAliquota", 1, 6, 1, ValorCONAM(ValorDe(t.aliquota)), "Alíquota do Tributo");
        Campo(tcStr, "", "TributoValor", 1, 16, 1, ValorCONAM(ValorDe(t.valor)), "Valor do Tributo");
        Grupo("/Reg30Item");
        ++QtdReg30;
        ValReg30 += ValorDe(t.valor);
    }
    Grupo("/Reg30");
}

} // namespace zvnfs
