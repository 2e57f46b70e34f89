#include "dfe/nfse/NFSeWGoverna.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QDateTime>
#include <QVariant>

namespace zvnfs {

namespace {

// One city of the provider speaks a later version of the file and of the RPS.
bool VersaoNovaGoverna(const TNFSe& n)
{
    return n.PrestadorServico.Endereco.CodigoMunicipio == QLatin1String("3104007");
}

// The competence as a moment: Competencia when it is a date of the system's form, else the
// emission.
QDateTime CompetenciaGoverna(const TNFSe& n)
{
    const QDateTime c = ZvUtil::TextToDateTimeDef(n.Competencia, QDateTime());
    return c.isValid() ? c : ZvUtil::DaysToDateTime(n.DataEmissao);
}

} // namespace

TNFSeW_Governa::TNFSeW_Governa(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_Governa::ObterNomeArquivo()
{
    return ZvUtil::OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_Governa::GerarXml()
{
    using namespace perfil;
    IniciarGeracao();
    Gerador.Opcoes.DecimalChar = QLatin1Char(',');
    const TNFSe& n = *NFSe;
    Grupo("LoteRps");
    Campo(tcStr, "", "CodCadBic", 1, 15, 1, n.Prestador.InscricaoMunicipal, "Inscrição Municipal");
    Campo(tcStr, "", "VrsArq", 1, 1, 1, VersaoNovaGoverna(n) ? QStringLiteral("4") : QStringLiteral("1"),
          "Versão do Arquivo");
    Campo(tcStr, "", "ChvAcs", 30, 30, 1, n.Prestador.ChaveAcesso, "Chave de Acesso");
    GerarRps();
    Gerador.Prefixo = Prefixo4;
    Grupo("/LoteRps");
    Gerador.Opcoes.DecimalChar = QLatin1Char('.');
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_Governa::GerarRps()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    Grupo("Rps");
    Grupo("InfRps");
    Gerador.Prefixo = Prefixo3;
    Campo(tcStr, "", "NumRps", 1, 10, 1, n.IdentificacaoRps.Numero, "Número do RPS");
    Campo(tcStr, "", "CodVer", 1, 10, 1, n.CodigoVerificacao, "Código de Verificação");
    Campo(tcStr, "", "VrsImp", 1, 1, 1, VersaoNovaGoverna(n) ? QStringLiteral("5") : QStringLiteral("3"),
          "Versão do Importador");
    GerarTomador();
    GerarServico();
    GerarItensRps();
    Gerador.Prefixo = Prefixo4;
    Grupo("/InfRps");
    Grupo("/Rps");
}

void TNFSeW_Governa::GerarTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    Campo(tcStr, "", "NumDocTmd", 11, 14, 1, t.IdentificacaoTomador.CpfCnpj, "Documento do Tomador");
    Campo(tcStr, "", "InsEstTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoEstadual, "Inscrição Estadual do Tomador");
    Campo(tcStr, "", "InsMunTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal,
          "Inscrição Municipal do Tomador");
    Campo(tcStr, "", "NomTmd", 5, 100, 1, t.RazaoSocial, "Nome do Tomador");
    Campo(tcStr, "", "DesEndTmd", 5, 100, 1, t.Endereco.Endereco, "Endereço do Tomador");
    Campo(tcStr, "", "NomBaiTmd", 1, 60, 1, t.Endereco.Bairro, "Bairro do Tomador");
    Campo(tcStr, "", "NomCidTmd", 1, 60, 1, t.Endereco.xMunicipio, "Cidade do Tomador");
    Campo(tcStr, "", "CodEstTmd", 2, 2, 1, t.Endereco.UF, "UF do Tomador");
    Campo(tcStr, "", "CEPTmd", 8, 8, 1, t.Endereco.CEP, "CEP do Tomador");
    // The layout writes the e-mail and the note's date empty: no alert for them.
    Campo(tcStr, "", "EmlTmd", 0, 50, 1, QString(), "E-mail do Tomador");
}

void TNFSeW_Governa::GerarServico()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    const TValores& v = s.Valores;
    const QString regime = RegRecToCode(n.RegRec);
    Campo(tcStr, "", "CodAti", 4, 10, 1, s.CodigoTributacaoMunicipio, "Código da Atividade");
    Campo(tcDe2, "", "PerAlq", 1, 15, 1, ValorDe(v.Aliquota), "Alíquota");
    if (!regime.isEmpty()) {
        const QDateTime competencia = CompetenciaGoverna(n);
        Campo(tcStr, "", "RegRec", 1, 1, 1, regime, "Regime de Recolhimento");
        Campo(tcStr, "", "FrmRec", 1, 1, 1, FrmRecToCode(n.FrmRec), "Forma de Recolhimento");
        // Year and month of four and two characters, where the provider's files allow one.
        Campo(tcStr, "", "AnoCpt", 4, 4, 1, competencia.toString(QStringLiteral("yyyy")), "Ano da Competência");
        Campo(tcStr, "", "MesCpt", 2, 2, 1, competencia.toString(QStringLiteral("MM")), "Mês da Competência");
    } else {
        Campo(tcStr, "", "FrmTrb", 1, 2, 1, QStringLiteral("11"), "Forma de Tributação");
        Campo(tcStr, "", "TipRec", 1, 1, 1, n.TipoRecolhimento, "Tipo de Recolhimento");
    }
    Campo(tcStr, "", "DatEmsRps", 8, 8, 1,
          n.DataEmissao != 0 ? ZvUtil::DaysToDateTime(n.DataEmissao).toString(QStringLiteral("yyyyMMdd")) : QString(),
          "Data de Emissão do RPS");
    Campo(tcStr, "", "DatEmsNFSe", 0, 8, 1, QString(), "Data de Emissão da NFS-e");
    Campo(tcDe2, "", "VlrDed", 1, 16, 1, ValorDe(v.ValorDeducoes), "Valor das Deduções");
    Campo(tcDe2, "", "VlrDsc", 1, 16, 1, ValorDe(v.DescontoCondicionado), "Valor do Desconto");
    Campo(tcDe2, "", "VlrPIS", 1, 16, 1, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "", "VlrINSS", 1, 16, 1, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "", "VlrCofins", 1, 16, 1, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "", "VlrIR", 1, 16, 1, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "", "VlrCSLL", 1, 16, 1, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe2, "", "VlrOtrRtn", 1, 16, 1, ValorDe(v.valorOutrasRetencoes), "Outras Retenções");
    Campo(tcStr, "", "DesOtrRtn", 1, 16, 1, v.DescricaoOutrasRetencoes, "Descrição de Outras Retenções");
    if (!regime.isEmpty()) {
        const QString uf = s.UFPrestacao.isEmpty() ? n.Tomador.Endereco.UF : s.UFPrestacao;
        const QString municipio = s.CodigoMunicipio.isEmpty() ? n.Tomador.Endereco.CodigoMunicipio : s.CodigoMunicipio;
        Campo(tcStr, "", "EstServ", 1, 2, 0, uf, "UF da Prestação");
        Campo(tcStr, "", "MunSvc", 1, 7, 0, municipio, "Município da Prestação");
        Campo(tcDe2, "", "VlrRep", 1, 16, 1, ValorDe(v.ValorRepasse), "Valor do Repasse");
    }
    Campo(tcStr, "", "Obs", 0, 1000, 1, n.OutrasInformacoes, "Observação");
}

void TNFSeW_Governa::GerarItensRps()
{
    using namespace perfil;
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    Gerador.Prefixo = Prefixo4;
    Grupo("ItensRps");
    for (int i = 0; i < itens.Count(); ++i) {
        Gerador.Prefixo = Prefixo4;
        Grupo("ItemRps");
        Gerador.Prefixo = Prefixo3;
        Campo(tcInt, "", "SeqItem", 1, 2, 1, i + 1, "Sequência do Item");
        Campo(tcDe2, "", "QdeSvc", 1, 9, 1, ValorDe(itens[i].Quantidade), "Quantidade");
        Campo(tcDe2, "", "VlrUnt", 1, 16, 1, ValorDe(itens[i].ValorUnitario), "Valor Unitário");
        Campo(tcStr, "", "DesSvc", 0, 100, 1, itens[i].Descricao, "Descrição do Serviço");
        Gerador.Prefixo = Prefixo4;
        Grupo("/ItemRps");
    }
    Grupo("/ItensRps");
}

} // namespace zvnfs
