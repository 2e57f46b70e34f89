// The ABRASF readers of TNFSeR: the RPS of versions 1 and 2 as their writers give it, and the
// issued notes (the InfNfse header common to all layouts, the two ABRASF bodies, cancellation and
// substitution). The text reader takes the first element of a name inside the current group and
// the first end tag of a group's name, so a group that holds an element of its own name (Rps in
// Rps, Endereco in Endereco) is read from the group around it.
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"
#include "dfe/nfse/NFSeRSP.h"

#include <QDateTime>

#include <initializer_list>

namespace zvnfs {
namespace {

using P = TnfseProvedor;

bool umDosNFSeR(P p, std::initializer_list<P> lista)
{
    for (P q : lista)
        if (p == q)
            return true;
    return false;
}

// Subtracts on the raw integers, which hold four decimal places (1.0000 is 10000), so no rounding
// enters the result. It does not stop at zero: parts that add up to more than the first value give
// a negative amount.
TDecimal4 menosNFSeR(const TDecimal4& de, std::initializer_list<TDecimal4> partes)
{
    qint64 r = de.Bruto();
    for (const TDecimal4& p : partes)
        r -= p.Bruto();
    return TDecimal4::DeBruto(r);
}

// Which of the net value and the tax base the note states: a stated 0.00 is the note's value.
struct TValoresDadosNFSeR {
    bool bLiquido = false;
    bool bBase = false;
};

// The net value and the tax base the note left out, from the other values; a value the note states,
// 0.00 included, is kept as stated (a note whose retentions take it all has a net value of 0).
void completaValoresNFSeR(TValores& v, TValoresDadosNFSeR dados)
{
    // Works from the other amounts already in v, so it has to run after all of them are read, the
    // withheld ISS included. With services of 1000.00, an unconditional discount of 50.00, PIS of
    // 6.50 and the rest 0, the net value becomes 943.50.
    if (!dados.bLiquido)
        v.ValorLiquidoNfse = menosNFSeR(v.ValorServicos, {v.DescontoIncondicionado, v.DescontoCondicionado, v.ValorPis,
                                                          v.ValorCofins, v.ValorIr, v.ValorInss, v.ValorCsll,
                                                          v.OutrasRetencoes, v.ValorIssRetido});
    // The base takes off deductions and the unconditional discount, but neither the conditional
    // discount nor the retentions: 1000.00 with deductions of 200.00 and an unconditional discount
    // of 50.00 gives 750.00.
    if (!dados.bBase)
        v.BaseCalculo = menosNFSeR(v.ValorServicos, {v.ValorDeducoes, v.DescontoIncondicionado});
}

// An absent element and an empty one both read as empty text, so an empty Cpf beside a filled Cnpj
// still gives the Cnpj; with neither filled the result is empty.
QString cpfOuCnpjNFSeR(const TCamposNFSeR& c)
{
    const QString cpf = c.str("Cpf");
    return cpf.isEmpty() ? c.str("Cnpj") : cpf;
}

// The street of an address group read from the group around it: the first Endereco element is
// the group itself, whose text then begins with the inner start tag.
QString logradouroNFSeR(const TCamposNFSeR& c, const char* tag = "Endereco")
{
    // For <Endereco><Endereco>Rua A</Endereco>... the text found runs from the outer start tag to
    // the first end tag, that is "<Endereco>Rua A". The 10 characters of the inner tag are dropped
    // and at most 125 characters of street are kept. A text without the inner tag is returned as
    // it was read.
    const QString t = c.str(tag);
    return t.startsWith(QLatin1String("<Endereco>")) ? t.mid(10, 125).trimmed() : t;
}

// The values of a Valores group (the current one); each absent element reads as 0. Version 2
// keeps IssRetido in Servico, outside this group. Which of the net value and the base it states.
TValoresDadosNFSeR lerValoresNFSeR(const TCamposNFSeR& c, TValores& v, bool issRetido = true)
{
    v.ValorServicos = c.dec("ValorServicos");
    v.ValorDeducoes = c.dec("ValorDeducoes");
    v.ValorPis = c.dec("ValorPis");
    v.ValorCofins = c.dec("ValorCofins");
    v.ValorInss = c.dec("ValorInss");
    v.ValorIr = c.dec("ValorIr");
    v.ValorCsll = c.dec("ValorCsll");
    // With issRetido false the field is left alone, so that the value version 2 has already read
    // from Servico survives this call.
    if (issRetido)
        v.IssRetido = c.codigo(CodeToSituacaoTributaria, "IssRetido");
    v.ValorIss = c.dec("ValorIss");
    v.ValorIssRetido = c.dec("ValorIssRetido");
    v.OutrasRetencoes = c.dec("OutrasRetencoes");
    v.BaseCalculo = c.dec("BaseCalculo");
    v.Aliquota = c.dec("Aliquota");
    v.ValorLiquidoNfse = c.dec("ValorLiquidoNfse");
    v.DescontoIncondicionado = c.dec("DescontoIncondicionado");
    v.DescontoCondicionado = c.dec("DescontoCondicionado");
    // The element's text is tested, not the number, because dec gives 0 both for an absent element
    // and for a stated 0.00. completaValoresNFSeR needs that difference: the first is calculated,
    // the second kept.
    return {!c.str("ValorLiquidoNfse").trimmed().isEmpty(), !c.str("BaseCalculo").trimmed().isEmpty()};
}

// Version 2: five providers send no withheld value, which is then the ISS when withheld.
TValoresDadosNFSeR lerValoresV2NFSeR(const TCamposNFSeR& c, TnfseProvedor provedor, TValores& v, TValoresDadosNFSeR antes = {})
{
    // The net value and the base are the note's (Coplan's from ValoresNfse, antes) unless this
    // group gives them.
    const TDecimal4 liquido = v.ValorLiquidoNfse, base = v.BaseCalculo;
    // lerValoresNFSeR overwrites both amounts, with 0 when the elements are absent, which is why
    // they were copied first. IssRetido is not read here: it must already be in v, from the
    // Servico group.
    TValoresDadosNFSeR dados = lerValoresNFSeR(c, v, false);
    // An earlier stated value wins over a missing or zero one in this group: a net value of 950.00
    // from ValoresNfse stays 950.00 when Valores says 0.00, but gives way to 940.00. Without an
    // earlier value, what this group states stands, 0.00 included.
    if (antes.bLiquido && (!dados.bLiquido || v.ValorLiquidoNfse.Bruto() == 0))
        v.ValorLiquidoNfse = liquido;
    if (antes.bBase && (!dados.bBase || v.BaseCalculo.Bruto() == 0))
        v.BaseCalculo = base;
    // An amount stated in either place counts as stated, so that completaValoresNFSeR does not
    // calculate over it afterwards.
    dados.bLiquido = dados.bLiquido || antes.bLiquido;
    dados.bBase = dados.bBase || antes.bBase;
    // This replaces whatever ValorIssRetido the group gave for these providers. It is settled
    // before completaValoresNFSeR runs, since the withheld ISS is taken off the net value: an ISS
    // of 50.00 lowers it by 50.00 when IssRetido is stRetencao and by nothing otherwise.
    if (umDosNFSeR(provedor, {P::proISSe, P::proFiorilli, P::proNEAInformatica, P::proPronimv2, P::proVersaTecnologia}))
        v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : TDecimal4();
    return dados;
}

// Reads from whatever group is current, so the caller must first select IdentificacaoRps or
// RpsSubstituido; from a wider group, Numero could be that of an address.
void lerIdentificacaoNFSeR(const TCamposNFSeR& c, TIdentificacaoRps& id)
{
    id.Numero = c.str("Numero");
    id.Serie = c.str("Serie");
    id.Tipo = c.codigo(CodeToTipoRPS, "Tipo");
}

// Betha's payment condition and instalments (CondicaoPagamento at level n, the current group).
void lerCondicaoPagamentoNFSeR(TLeitor& l, int n, TCondicaoPagamento& cp)
{
    TCamposNFSeR c{l};
    // The condition and the count are read before the loop, because each extraction below makes an
    // instalment the current group.
    cp.Condicao = c.codigo(CodeToCondicaoPagamento, "Condicao");
    cp.QtdParcela = c.inteiro("QtdParcela");
    cp.Parcelas.Clear();
    // Each rExtrai cuts the i-th Parcelas out of the condition's group and makes it current, which
    // is how c reads that instalment without being told of it. The first occurrence not found ends
    // the list; QtdParcela plays no part in the count, and 9999 bounds the loop.
    for (int i = 1; i <= 9999 && !l.rExtrai(n + 1, QStringLiteral("Parcelas"), {}, i).isEmpty(); ++i) {
        auto& p = cp.Parcelas.Add();
        p.Parcela = c.inteiro("Parcela");
        p.DataVencimento = c.datVcto("DataVencimento");
        p.Valor = c.dec("Valor");
    }
}

void lerIntermediarioNFSeR(const TCamposNFSeR& c, TIdentificacaoIntermediarioServico& i)
{
    i.RazaoSocial = c.str("RazaoSocial");
    i.InscricaoMunicipal = c.str("InscricaoMunicipal");
    i.CpfCnpj = cpfOuCnpjNFSeR(c);
}

} // namespace

// A municipality code read from the text: "-1" (a town the sender did not know) is an alert and
// no code, never carried into the note; any other is made seven digits.
static QString municipioNFSeR(TNFSeR& r, const QString& codigo, const char* elemento, const char* grupo)
{
    // An alert rather than an error, so the rest of the note is still read. The element and group
    // names go into the text to let the user find the place in the document.
    if (codigo.trimmed() == QLatin1String("-1")) {
        r.Alertas << s("Município desconhecido [-1] no elemento %1 de %2.").arg(QLatin1String(elemento), QLatin1String(grupo));
        return {};
    }
    return CodigoMunicipioCompleto(codigo, elemento, grupo);
}

// The address fields of a party's group (the current one), with the code made seven digits and
// the town's name from the table; a code the table lacks is an alert.
static void lerEnderecoNFSeR(TNFSeR& r, const TCamposNFSeR& c, TEndereco& e, const char* grupo,
                             std::initializer_list<const char*> codigos)
{
    // The names are tried in the order given and the first with text wins. elemento follows along,
    // so that an alert names the element the code really came from; when none has text it is the
    // last one tried.
    QString codigo;
    const char* elemento = "CodigoMunicipio";
    for (const char* tag : codigos) {
        codigo = c.str(tag);
        elemento = tag;
        if (!codigo.isEmpty())
            break;
    }
    e.Numero = c.str("Numero");
    e.Complemento = c.str("Complemento");
    e.Bairro = c.str("Bairro");
    e.UF = c.str("Uf");
    // The state may come under either name; Uf has precedence and Estado is looked up when Uf is
    // absent or empty.
    if (e.UF.isEmpty())
        e.UF = c.str("Estado");
    e.CEP = c.str("Cep");
    e.CodigoMunicipio = municipioNFSeR(r, codigo, elemento, grupo);
    // Cleared first so that a name already in the address cannot stay beside another code, or
    // beside none.
    e.xMunicipio.clear();
    if (!e.CodigoMunicipio.isEmpty()) {
        e.xMunicipio = CityCodeToCityName(e.CodigoMunicipio.toInt());
        // The code itself stays in the address; what is missing is the name, which remains empty.
        if (e.xMunicipio.isEmpty())
            r.Alertas << s("Município %1 do elemento %2 de %3 não consta da tabela de municípios.")
                             .arg(e.CodigoMunicipio, QLatin1String(elemento), QLatin1String(grupo));
    }
}

// The taker's group (the current one: Tomador or TomadorServico), read from the group itself:
// its first InscricaoMunicipal, Cpf and Cnpj are those of IdentificacaoTomador. An empty state
// takes the issuer's.
static void lerTomadorNFSeR(TNFSeR& r, const TCamposNFSeR& c, TNFSe& nota, const char* grupo,
                            std::initializer_list<const char*> codigos)
{
    TDadosTomador& t = nota.Tomador;
    t.RazaoSocial = c.str("RazaoSocial");
    // EnderecoDescricao is tried first because it names the street without doubt, while Endereco
    // may be either the street or the group around it, which logradouroNFSeR has to tell apart.
    t.Endereco.Endereco = c.str("EnderecoDescricao");
    if (t.Endereco.Endereco.isEmpty())
        t.Endereco.Endereco = logradouroNFSeR(c);
    lerEnderecoNFSeR(r, c, t.Endereco, grupo, codigos);
    t.Endereco.CodigoPais = c.inteiro("CodigoPais");
    // Depends on order: the readers of issued notes read PrestadorServico before they call this
    // function. If the taker were read first, the issuer's state would not yet be there to copy.
    if (t.Endereco.UF.isEmpty())
        t.Endereco.UF = nota.PrestadorServico.Endereco.UF;
    t.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipal");
    t.IdentificacaoTomador.InscricaoEstadual = c.str("InscricaoEstadual");
    t.IdentificacaoTomador.CpfCnpj = cpfOuCnpjNFSeR(c);
    // Some providers put the number right into CpfCnpj.
    const QString cpfCnpj = c.str("CpfCnpj");
    // Where CpfCnpj is a group, its text holds the Cpf or Cnpj element and so contains a "<"; that
    // markup must not become the number. Plain digits directly inside CpfCnpj pass the test.
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty() && !cpfCnpj.contains(QLatin1Char('<')))
        t.IdentificacaoTomador.CpfCnpj = cpfCnpj;
    t.Contato.Telefone = c.str("Telefone");
    t.Contato.Email = c.str("Email");
}

// The groups after the parties, at level n: the intermediary (IntermediarioServico in version 1,
// Intermediario in version 2), the generating body, the construction work and Betha's
// instalments.
static void lerGruposFinaisNFSeR(TLeitor& l, TnfseProvedor provedor, int n, TNFSe& nota)
{
    TCamposNFSeR c{l};
    // grupo both tests for the group and makes it the current one, so the reads that follow belong
    // to the name that matched. With IntermediarioServico found, the second name is not searched.
    // A group the text lacks leaves its fields in the note as they were.
    if (c.grupo(n, "IntermediarioServico") || c.grupo(n, "Intermediario"))
        lerIntermediarioNFSeR(c, nota.IntermediarioServico);
    if (c.grupo(n, "OrgaoGerador")) {
        nota.OrgaoGerador.CodigoMunicipio = c.str("CodigoMunicipio");
        nota.OrgaoGerador.Uf = c.str("Uf");
    }
    if (c.grupo(n, "ConstrucaoCivil")) {
        nota.ConstrucaoCivil.CodigoObra = c.str("CodigoObra");
        nota.ConstrucaoCivil.Art = c.str("Art");
    }
    // The level goes along because the instalments are cut one level below the condition, at n +
    // 1.
    if (provedor == P::proBetha && c.grupo(n, "CondicaoPagamento"))
        lerCondicaoPagamentoNFSeR(l, n, nota.CondicaoPagamento);
}

// ---- the RPS of version 1 ----------------------------------------------------------------------

bool TNFSeR::LerRPS_ABRASFv1(TNFSe& nota)
{
    TCamposNFSeR c{Leitor};
    // Rps is level 1 (LerRPS cut it); its groups are inside InfRps, or inside Rps without one.
    const bool temInfRps = c.grupo(2, "InfRps");
    // n is the level of the groups directly inside the RPS body: 3 for Rps/InfRps/Servico, 2 for
    // Rps/Servico. Every search below is counted from it.
    const int n = temInfRps ? 3 : 2;
    // The header reads that follow need Rps as the current group once the search for InfRps has
    // found nothing.
    if (!temInfRps)
        Leitor.Grupo = Leitor.Nivel(1);

    // The same element serves two fields: here as a day, and below, when there is an InfRps, with
    // its time. These header fields are read before the first inner group is selected, as later
    // reads would look inside that group.
    nota.DataEmissaoRps = c.dat("DataEmissao");
    if (temInfRps)
        nota.DataEmissao = c.datHor("DataEmissao");
    nota.NaturezaOperacao = c.codigo(CodeToNaturezaOperacao, "NaturezaOperacao");
    nota.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
    nota.OptanteSimplesNacional = c.codigo(CodeToSimNao, "OptanteSimplesNacional");
    nota.IncentivadorCultural = c.codigo(CodeToSimNao, "IncentivadorCultural");
    nota.Status = c.codigo(CodeToStatusRPS, "Status");
    nota.OutrasInformacoes = c.str("OutrasInformacoes");

    if (c.grupo(n, "IdentificacaoRps")) {
        lerIdentificacaoNFSeR(c, nota.IdentificacaoRps);
        // The identifier is the digits of the number followed by the series: number 123 and series
        // A1 give 123A1.
        nota.InfID.ID = ZvUtil::OnlyDigits(nota.IdentificacaoRps.Numero) + nota.IdentificacaoRps.Serie;
    }
    if (c.grupo(n, "RpsSubstituido")) {
        lerIdentificacaoNFSeR(c, nota.RpsSubstituido);
    }

    if (c.grupo(n, "Servico")) {
        TDadosServico& sv = nota.Servico;
        sv.CodigoCnae = c.str("CodigoCnae");
        sv.CodigoTributacaoMunicipio = c.str("CodigoTributacaoMunicipio");
        sv.Discriminacao = c.str("Discriminacao");
        sv.Descricao.clear();
        // The place of the service has precedence over CodigoMunicipio; elemento records which of
        // the two supplied the code, for the alert municipioNFSeR may add.
        QString municipio = c.str("MunicipioPrestacaoServico");
        const char* elemento = "MunicipioPrestacaoServico";
        if (municipio.isEmpty()) {
            municipio = c.str("CodigoMunicipio");
            elemento = "CodigoMunicipio";
        }
        sv.CodigoMunicipio = municipioNFSeR(*this, municipio, elemento, "Servico");
        // Reads the item from the current group, so it must come before the search for items or
        // Valores moves the reader inside them.
        LerItemListaServico(nota);
        // Publica writes the note's other information inside Servico.
        if (Provedor == P::proPublica)
            nota.OutrasInformacoes = c.str("InformacoesComplementares");
        if (Provedor == P::proSimplISS) {
            sv.ItemServico.Clear();
            // Each pass makes the next ItensServico the current group, from which c then reads;
            // the first occurrence not found ends the loop. The list was cleared above so that
            // items already in the note are not kept beside those of the text.
            for (int i = 1; !Leitor.rExtrai(n + 1, QStringLiteral("ItensServico"), {}, i).isEmpty(); ++i) {
                auto& item = sv.ItemServico.Add();
                item.Descricao = c.str("Descricao");
                item.Quantidade = c.dec("Quantidade");
                item.ValorUnitario = c.dec("ValorUnitario");
            }
        }
        if (c.grupo(n + 1, "Valores")) {
            TValores& v = sv.Valores;
            // The result is not used: an RPS of version 1 that leaves out the net value or the
            // base keeps 0 there. In the rate scaling below, GINFES's 0.05 is raw 500, times 100
            // raw 50000, which is 5.0000 percent; NFSeBrasil's 500 is raw 5000000, divided by 100
            // the same 50000.
            lerValoresNFSeR(c, v);
            // The model keeps the rate in percent: the scale these writers put on it is undone,
            // so that a read RPS is the note that was written.
            if (umDosNFSeR(Provedor, {P::proGINFES, P::proRJ, P::proPublica}))
                v.Aliquota = TDecimal4::DeBruto(v.Aliquota.Bruto() * 100);
            else if (Provedor == P::proNFSeBrasil)
                v.Aliquota = TDecimal4::DeBruto(v.Aliquota.Bruto() / 100);
        }
    }

    if (c.grupo(n, "Prestador")) {
        nota.Prestador.Cnpj = c.str("Cnpj");
        // A person's Cpf goes into the same field when there is no Cnpj; the note has one field
        // here for either number.
        if (nota.Prestador.Cnpj.isEmpty())
            nota.Prestador.Cnpj = c.str("Cpf");
        nota.Prestador.InscricaoMunicipal = c.str("InscricaoMunicipal");
    }

    // The chain selects the group as well as its name: the search that succeeds is the last one
    // made, so the taker's group is current when lerTomadorNFSeR runs. The name is passed on for
    // the alerts.
    const char* grupoTomador = c.grupo(n, "Tomador") ? "Tomador" : c.grupo(n, "TomadorServico") ? "TomadorServico" : nullptr;
    if (grupoTomador)
        lerTomadorNFSeR(*this, c, nota, grupoTomador, {"CodigoMunicipio", "Cidade"});
    // Betha's instalments too, which its writer puts in the RPS.
    lerGruposFinaisNFSeR(Leitor, Provedor, n, nota);
    // No group is required in this layout, so the reader has no failure of its own to report.
    return true;
}

// ---- the RPS of version 2 ----------------------------------------------------------------------

bool TNFSeR::LerRPS_ABRASFv2(TNFSe& nota)
{
    TCamposNFSeR c{Leitor};
    // Both flags start as false, meaning not stated; a text without any values group thus has its
    // net value and base calculated from what the note holds.
    TValoresDadosNFSeR dadosRps;
    // The outer Rps holds an inner one, so the declaration is looked for in the whole text.
    if (!c.grupo(2, "InfDeclaracaoPrestacaoServico") && !c.grupo(1, "InfDeclaracaoPrestacaoServico")) {
        MsgErro = s("Não foi possível ler o RPS: o documento não tem o grupo InfDeclaracaoPrestacaoServico.");
        return false;
    }
    // Level 2 has text when the first search succeeded and none when the declaration was found at
    // level 1. The groups inside it are then at n: 3 in the first case, 2 in the second.
    const int d = Leitor.Nivel(2).isEmpty() ? 1 : 2; // the declaration's level
    const int n = d + 1;
    // Makes the declaration the current group again after a search has moved the reader elsewhere;
    // it uses the text already cut for that level and searches nothing.
    const auto declaracao = [&]() { Leitor.Grupo = Leitor.Nivel(d); };

    declaracao();
    nota.Competencia = c.str("Competencia");
    // ProTecnos's competence is read as a date and time and written back as text, so that the note
    // holds it in the form DateTimeToText gives. An empty one is left empty, not turned into the
    // text of date 0.
    if (Provedor == P::ProTecnos && !nota.Competencia.isEmpty())
        nota.Competencia = ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(c.datHor("Competencia")));
    nota.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
    nota.OptanteSimplesNacional = c.codigo(CodeToSimNao, "OptanteSimplesNacional");
    nota.IncentivadorCultural = c.codigo(CodeToSimNao, "IncentivoFiscal");
    nota.Producao = c.codigo(CodeToSimNao, "Producao");

    // fintelISS and SystemPro write the services as a list, each with its own values.
    const bool lista = c.grupo(n, "ListaServicos");
    if (lista || Provedor == P::proSystemPro) {
        // SystemPro has its Servico groups directly in the declaration, so after the failed search
        // for ListaServicos the declaration must be current again for the reads below.
        if (!lista)
            declaracao();
        TDadosServico& sv = nota.Servico;
        // The fields from here to NumeroProcesso exist once per note in the model but may stand in
        // each service. As the first element of a name is taken, they come from the first service
        // that has them.
        sv.Valores.IssRetido = c.codigo(CodeToSituacaoTributaria, "IssRetido");
        sv.ResponsavelRetencao = c.codigo(CodeToResponsavelRetencao, "ResponsavelRetencao");
        LerItemListaServico(nota);
        sv.CodigoCnae = c.str("CodigoCnae");
        sv.CodigoTributacaoMunicipio = c.str("CodigoTributacaoMunicipio");
        sv.CodigoMunicipio = municipioNFSeR(*this, c.str("CodigoMunicipio"), "CodigoMunicipio", "Servico");
        sv.CodigoPais = c.inteiro("CodigoPais");
        sv.ExigibilidadeISS = c.codigo(CodeToExigibilidadeISS, "ExigibilidadeISS");
        sv.MunicipioIncidencia = c.inteiro("MunicipioIncidencia");
        sv.NumeroProcesso = c.str("NumeroProcesso");
        sv.ItemServico.Clear();
        // The Servico groups are one level deeper when a ListaServicos surrounds them: n + 1 with
        // the list, n for SystemPro.
        const int ni = lista ? n + 1 : n;
        // Ends at the first service not found, after ten at most. Each extraction makes one
        // service the current group, so the amounts below are that service's own.
        for (int i = 1; i <= 10; ++i) {
            if (Leitor.rExtrai(ni, QStringLiteral("Servico"), {}, i).isEmpty())
                break;
            auto& item = sv.ItemServico.Add();
            item.Descricao = c.str("Discriminacao");
            // Both texts of the item are filled from the one element, Discriminacao.
            item.Discriminacao = item.Descricao;
            item.ValorServicos = c.dec("ValorServicos");
            item.ValorDeducoes = c.dec("ValorDeducoes");
            item.ValorIss = c.dec("ValorIss");
            item.Aliquota = c.dec("Aliquota");
            item.BaseCalculo = c.dec("BaseCalculo");
            item.DescontoIncondicionado = c.dec("DescontoIncondicionado");
            item.DescontoCondicionado = c.dec("DescontoCondicionado");
            item.ValorPis = c.dec("ValorPis");
            item.ValorCofins = c.dec("ValorCofins");
            item.ValorInss = c.dec("ValorInss");
            item.ValorIr = c.dec("ValorIr");
            item.ValorCsll = c.dec("ValorCsll");
        }
    }

    if (c.grupo(n, "Rps")) {
        // The RPS's one emission gives both dates: DataEmissao through the reading that accepts a
        // day with or without a time, DataEmissaoRps as the day.
        nota.DataEmissao = c.datOuDatHor("DataEmissao");
        nota.DataEmissaoRps = c.dat("DataEmissao");
        nota.Status = c.codigo(CodeToStatusRPS, "Status");
        if (c.grupo(n + 1, "IdentificacaoRps")) {
            lerIdentificacaoNFSeR(c, nota.IdentificacaoRps);
            nota.InfID.ID = ZvUtil::OnlyDigits(nota.IdentificacaoRps.Numero) + nota.IdentificacaoRps.Serie;
        }
        // The search for IdentificacaoRps moved the reader inside it; Rps is selected again so
        // that RpsSubstituido is looked for beside that group.
        c.grupo(n, "Rps");
        if (c.grupo(n + 1, "RpsSubstituido")) {
            lerIdentificacaoNFSeR(c, nota.RpsSubstituido);
        }
    } else if (c.grupo(n, "IdentificacaoRps")) { // SystemPro: no Rps group
        lerIdentificacaoNFSeR(c, nota.IdentificacaoRps);
        nota.InfID.ID = ZvUtil::OnlyDigits(nota.IdentificacaoRps.Numero) + nota.IdentificacaoRps.Serie;
        if (c.grupo(n, "RpsSubstituido"))
            lerIdentificacaoNFSeR(c, nota.RpsSubstituido);
    }
    // The writers put the emission in Competencia when the note has none (SystemPro writes no
    // other emission at all): a competence on the emission's day is that emission, with its time.
    if (!nota.Competencia.isEmpty() && Provedor != P::ProTecnos) {
        const QDateTime competencia = QDateTime::fromString(nota.Competencia, Qt::ISODate);
        const QDate dia = competencia.isValid() ? competencia.date() : QDate::fromString(nota.Competencia, Qt::ISODate);
        // Runs after the Rps group because it compares with the emission read there. An emission
        // on 2024-05-10 and a competence of 2024-05-10T14:30:00 give an emission at 14:30 and no
        // competence; a competence of 2024-04-01T00:00:00 is another day and stays.
        if (dia.isValid() && (nota.DataEmissao == 0 || ZvUtil::DaysToDateTime(nota.DataEmissao).date() == dia)) {
            if (competencia.isValid())
                nota.DataEmissao = ZvUtil::DateTimeToDays(competencia);
            else if (nota.DataEmissao == 0)
                nota.DataEmissao = ZvUtil::DateTimeToDays(QDateTime(dia, QTime(0, 0)));
            // Emptied because it was the emission and not a period of its own; left in place, it
            // would pass for a competence the note had stated.
            nota.Competencia.clear();
        }
    }
    // ISSDigital's identifier is the RPS key, which begins with the issuer's state.
    if (Provedor == P::proISSDigital && nota.Prestador.cUF == 0) {
        declaracao();
        const QString id = Leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("InfDeclaracaoPrestacaoServico")).toString();
        // An identifier that begins with 35 gives state code 35; one whose first two characters
        // are not digits gives 0, the value for no state known.
        nota.Prestador.cUF = ZvUtil::TextIsAllDigits(id.left(2)) ? id.left(2).toInt() : 0;
    }

    // The providers that send a list had their services read above, each with its values; reading
    // Servico here as well would put the first service's values in place of the note's.
    if (!lista && Provedor != P::proSystemPro && c.grupo(n, "Servico")) {
        TDadosServico& sv = nota.Servico;
        // Must precede the Valores group below: lerValoresV2NFSeR does not read IssRetido, yet
        // uses it to decide the withheld value for some providers.
        sv.Valores.IssRetido = c.codigo(CodeToSituacaoTributaria, "IssRetido");
        sv.ResponsavelRetencao = c.codigo(CodeToResponsavelRetencao, "ResponsavelRetencao");
        sv.CodigoCnae = c.str("CodigoCnae");
        LerItemListaServico(nota);
        sv.Discriminacao = c.str("Discriminacao");
        sv.Descricao.clear();
        sv.CodigoMunicipio = municipioNFSeR(*this, c.str("CodigoMunicipio"), "CodigoMunicipio", "Servico");
        sv.CodigoPais = c.inteiro("CodigoPais");
        // ABase names this element Exigibilidade; under the usual name its text would not be
        // found.
        sv.ExigibilidadeISS = c.codigo(CodeToExigibilidadeISS, Provedor == P::proABase ? "Exigibilidade" : "ExigibilidadeISS");
        sv.MunicipioIncidencia = c.inteiro("MunicipioIncidencia");
        sv.CodigoTributacaoMunicipio = c.str("CodigoTributacaoMunicipio");
        sv.NumeroProcesso = c.str("NumeroProcesso");
        if (c.grupo(n + 1, "Valores")) {
            dadosRps = lerValoresV2NFSeR(c, Provedor, sv.Valores);
        }
    }
    // This group holds the note's totals, while the amounts read in the list belong to the
    // services. Its net value is marked as stated when present; the base is not read from it.
    if (c.grupo(n, "ValoresServico")) { // fintelISS
        nota.Servico.Valores.ValorServicos = c.dec("ValorServicos");
        nota.Servico.Valores.ValorLiquidoNfse = c.dec("ValorLiquidoNfse");
        dadosRps.bLiquido = !c.str("ValorLiquidoNfse").trimmed().isEmpty();
        nota.Servico.Valores.ValorIss = c.dec("ValorIss");
        nota.Servico.Valores.ValorPis = c.dec("ValorPis");
        nota.Servico.Valores.ValorCofins = c.dec("ValorCofins");
        nota.Servico.Valores.ValorInss = c.dec("ValorInss");
        nota.Servico.Valores.ValorIr = c.dec("ValorIr");
        nota.Servico.Valores.ValorCsll = c.dec("ValorCsll");
    }
    // Called after both possible sources of values, Valores and ValoresServico, so that the
    // calculation sees every amount and neither source then overwrites its result.
    completaValoresNFSeR(nota.Servico.Valores, dadosRps);

    if (c.grupo(n, "Prestador")) {
        const QString im = c.str("InscricaoMunicipal");
        // The registration and the Cpf or Cnpj are stored twice, in Prestador and in
        // PrestadorServico, so both descriptions of the issuer in the note agree.
        nota.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = im;
        nota.Prestador.InscricaoMunicipal = im;
        if (Provedor == P::ProTecnos)
            nota.PrestadorServico.RazaoSocial = c.str("RazaoSocial");
        if (Provedor == P::proISSDigital) {
            nota.Prestador.Senha = c.str("Senha");
            nota.Prestador.FraseSecreta = c.str("FraseSecreta");
        }
        const QString cnpj = cpfOuCnpjNFSeR(c);
        nota.Prestador.Cnpj = cnpj;
        nota.PrestadorServico.IdentificacaoPrestador.Cnpj = cnpj;
    }

    // Same selection as in version 1, with CodigoMunicipioIBGE as a third name for the taker's
    // municipality, tried when the other two have no text.
    const char* grupoTomador = c.grupo(n, "Tomador") ? "Tomador" : c.grupo(n, "TomadorServico") ? "TomadorServico" : nullptr;
    if (grupoTomador)
        lerTomadorNFSeR(*this, c, nota, grupoTomador, {"CodigoMunicipio", "Cidade", "CodigoMunicipioIBGE"});
    lerGruposFinaisNFSeR(Leitor, Provedor, n, nota);
    return true;
}

// ---- issued notes ------------------------------------------------------------------------------

bool TNFSeR::LerNFSe(TNFSe& nota)
{
    // The groups are given in order of preference: the generating body's municipality first, then
    // the issuer's, then that of the service. On failure MsgErro has already been filled by
    // DetectarProvedor.
    if (!DetectarProvedor({QStringLiteral("OrgaoGerador"), QStringLiteral("PrestadorServico"), QStringLiteral("Servico")}))
        return false;
    // Version and layout are set from the provider on each read, before anything uses them: the
    // layout decides below which reader runs, and the version is consulted in LerNFSe_ABRASFv2.
    VersaoNFSe = ProvedorToVersaoNFSe(Provedor);
    LayoutXML = ProvedorToLayOutXML(Provedor);
    const bool abrasf = LayoutXML == TLayOutXML::loABRASFv1 || LayoutXML == TLayOutXML::loABRASFv2;
    if (LayoutXML == TLayOutXML::loNone || LayoutXML == TLayOutXML::loEGoverneISS) {
        MsgErro = s("Não foi possível ler a NFS-e: o leiaute do provedor %1 não tem leitor.").arg(ProvedorToName(Provedor));
        return false;
    }
    TCamposNFSeR c{Leitor};
    const bool temNfse = c.grupo(1, "Nfse") || Leitor.Arquivo.contains("Nfse versao=\"2.01\"");
    if (temNfse) {
        Leitor.Grupo = Leitor.Nivel(1);
        // The attribute's name is written Id by some and id by others, and the two are searched in
        // turn. When both are absent the identifier stays empty, and the ABRASF readers build it
        // from the RPS number and series.
        nota.InfID.ID = Leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("InfNfse")).toString();
        if (nota.InfID.ID.isEmpty())
            nota.InfID.ID = Leitor.rAtributo(QStringLiteral("id="), QStringLiteral("InfNfse")).toString();
    }
    // The ABRASF body is InfNfse, inside Nfse or on its own; the São Paulo note has no such header.
    int ni = 2;
    // ni becomes 2 for Nfse/InfNfse, 1 for an InfNfse without Nfse around it, and 0 when there is
    // none. The last is an error for the ABRASF layouts, whose whole body is inside that group;
    // other layouts go on to their own reader without the common header.
    if (!temNfse || !c.grupo(2, "InfNfse")) {
        ni = 1;
        if (!c.grupo(1, "InfNfse")) {
            if (abrasf) {
                MsgErro = s("Não foi possível ler a NFS-e: o documento não tem o grupo InfNfse.");
                return false;
            }
            ni = 0;
        }
    }
    // Hands the level to LerNFSe_ABRASFv1 and LerNFSe_ABRASFv2, which count their groups from it;
    // it must be set before the switch below calls them.
    m_nivelInfNfse = ni;
    if (ni > 0) {
        nota.Numero = c.str("Numero");
        nota.SeriePrestacao = c.str("Serie");
        nota.CodigoVerificacao = c.str("CodigoVerificacao");
        // For this provider the emission's moment also serves as the moment of receipt;
        // DataEmissao is still filled below.
        if (Provedor == P::proVersaTecnologia)
            nota.dhRecebimento = c.datHor("DataEmissao");
        // The form of the date depends on the provider: a plain day for these five, day first as
        // in 31/12/2023 for NFSeBrasil, and a date with time for the others.
        if (umDosNFSeR(Provedor, {P::proFreire, P::proSpeedGov, P::proVitoria, P::proDBSeller, P::proFriburgo}))
            nota.DataEmissao = c.dat("DataEmissao");
        else if (Provedor == P::proNFSeBrasil)
            nota.DataEmissao = ZvUtil::DateTimeToDays(
                ZvUtil::TextToDateTime(c.str("DataEmissao"), QStringLiteral("dd/MM/yyyy")));
        else
            nota.DataEmissao = c.datHor("DataEmissao");
        const QString emissaoRps = c.str("DataEmissaoRps");
        // A date of zeros stands for no date; it is skipped, since it has no month or day to
        // convert, and DataEmissaoRps keeps its value.
        if (emissaoRps != QLatin1String("0000-00-00")) {
            nota.DataEmissaoRps =
                Provedor == P::proNFSeBrasil
                    ? ZvUtil::DateTimeToDays(ZvUtil::TextToDateTime(emissaoRps, QStringLiteral("dd/MM/yyyy")))
                    : c.dat("DataEmissaoRps");
        }
        nota.NaturezaOperacao = c.codigo(CodeToNaturezaOperacao, "NaturezaOperacao");
        nota.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
        nota.OptanteSimplesNacional = c.codigo(CodeToSimNao, "OptanteSimplesNacional");
        nota.Competencia = c.str("Competencia");
        if (Provedor == P::ProTecnos && !nota.Competencia.isEmpty())
            nota.Competencia = ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(c.datHor("Competencia")));
        nota.OutrasInformacoes = c.str("OutrasInformacoes");
        nota.ValorCredito = c.dec("ValorCredito");
        // Vitoria uses the version 2 name of the element in this header.
        nota.IncentivadorCultural =
            c.codigo(CodeToSimNao, Provedor == P::proVitoria ? "IncentivoFiscal" : "IncentivadorCultural");
        if (Provedor == P::proISSNET) {
            nota.NfseSubstituida.clear();
        } else {
            // The replaced note's number may come under either name; NfseSubstituta is tried when
            // NfseSubstituida has no text.
            nota.NfseSubstituida = c.str("NfseSubstituida");
            if (nota.NfseSubstituida.isEmpty())
                nota.NfseSubstituida = c.str("NfseSubstituta");
        }
    }
    // The starting state, set before the layout's reader runs: a reader may replace the status
    // with the one in the text, and the cancellation group further down has the last word.
    nota.Cancelada = TnfseSimNao::snNao;
    nota.Status = TnfseStatusRPS::srNormal;

    // Governa's answer is not inside InfNfse, so the search starts again from the whole text and
    // leaves RetornoConsultaRPS as the current group for its reader.
    if (Provedor == P::proGoverna) {
        Leitor.Grupo = Leitor.Arquivo;
        c.grupo(1, "RetornoConsultaRPS");
    }
    bool lido = false;
    switch (LayoutXML) {
    case TLayOutXML::loSP:
        lido = LerNFSe_SP(Leitor, nota);
        // This reader is given the text reader but not the TNFSeR, so the service item is
        // normalised here, from the group it leaves current.
        if (lido)
            LerItemListaServico(nota);
        break;
    case TLayOutXML::loABRASFv1: lido = LerNFSe_ABRASFv1(nota); break;
    case TLayOutXML::loABRASFv2: lido = LerNFSe_ABRASFv2(nota); break;
    case TLayOutXML::loISSDSF: lido = LerNFSe_ISSDSF(*this, nota); break;
    case TLayOutXML::loInfisc: lido = LerNFSe_Infisc(*this, nota); break;
    case TLayOutXML::loAgili: lido = LerNFSe_Agili(*this, nota); break;
    case TLayOutXML::loEL: lido = LerNFSe_EL(*this, nota); break;
    case TLayOutXML::loEquiplano: lido = LerNFSe_Equiplano(*this, nota); break;
    case TLayOutXML::loGoverna: lido = LerNFSe_Governa(*this, nota); break;
    case TLayOutXML::loCONAM: lido = LerNFSe_CONAM(*this, nota); break;
    default: break;
    }
    // A layout's reader that has already explained its failure keeps its message; this general one
    // fills in when there is none, so that a false result comes with a reason.
    if (!lido && MsgErro.isEmpty())
        MsgErro = s("Não foi possível ler a NFS-e: o documento não é uma nota do leiaute do provedor %1.")
                      .arg(ProvedorToName(Provedor));

    // The cancellation stands outside the note's own group, hence the search from the whole text.
    // It comes after the layout's reader because LerNFSe_ABRASFv2 sets Status from the RPS and
    // would otherwise undo srCancelado.
    Leitor.Grupo = Leitor.Arquivo;
    if (c.grupo(1, "NfseCancelamento")) {
        double quando = c.datHor("DataHora");
        // 0 means that DataHora gave no moment; the other name is then tried, and if it has none
        // either the moment stays 0.
        if (quando == 0)
            quando = c.datHor("DataHoraCancelamento");
        nota.NfseCancelamento.DataHora = quando;
        nota.NfseCancelamento.Pedido.CodigoCancelamento = c.str("CodigoCancelamento");
        // Betha answers a refused cancellation with the group but without its moment.
        if (Provedor != P::proBetha || quando != 0) {
            // For providers other than Betha the group alone is enough to mark the note cancelled,
            // even with no moment in it.
            nota.Cancelada = TnfseSimNao::snSim;
            nota.Status = TnfseStatusRPS::srCancelado;
        }
    }
    if (c.grupo(1, "NfseSubstituicao"))
        nota.NfseSubstituidora = c.str("NfseSubstituidora");
    return lido;
}

// The issuer's group of an issued note (PrestadorServico, the current group).
static void lerPrestadorServicoNFSeR(TNFSeR& r, TLeitor& l, int n, TDadosPrestador& p, bool pais)
{
    TCamposNFSeR c{l};
    p.RazaoSocial = c.str("RazaoSocial");
    p.NomeFantasia = c.str("NomeFantasia");
    p.Endereco.Endereco = c.str("EnderecoDescricao");
    if (p.Endereco.Endereco.isEmpty())
        p.Endereco.Endereco = logradouroNFSeR(c);
    lerEnderecoNFSeR(r, c, p.Endereco, "PrestadorServico", {"CodigoMunicipio", "Cidade"});
    // Version 2 asks for the country and version 1 does not; with pais false the note's CodigoPais
    // is left alone.
    if (pais)
        p.Endereco.CodigoPais = c.inteiro("CodigoPais");
    // The issuer's group is kept because the search for IdentificacaoPrestador changes the current
    // one; it is put back below, whether or not that group was found, before Contato is read.
    const QByteArray grupo = l.Grupo;
    if (c.grupo(n + 1, "IdentificacaoPrestador")) {
        p.IdentificacaoPrestador.InscricaoMunicipal = c.str("InscricaoMunicipal");
        p.IdentificacaoPrestador.Cnpj = cpfOuCnpjNFSeR(c);
    }
    l.Grupo = grupo;
    if (c.grupo(n + 1, "Contato")) {
        p.Contato.Telefone = c.str("Telefone");
        p.Contato.Email = c.str("Email");
    }
}

bool TNFSeR::LerNFSe_ABRASFv1(TNFSe& nota)
{
    TCamposNFSeR c{Leitor};
    // One level below InfNfse: 3 when it is inside Nfse, 2 when it stands on its own.
    const int n = m_nivelInfNfse + 1;
    // NFSeBrasil has no IdentificacaoRps group: the RPS number is an element of InfNfse itself, at
    // level n - 1, and series and type are not read.
    if (Provedor == P::proNFSeBrasil) {
        Leitor.Grupo = Leitor.Nivel(n - 1);
        nota.IdentificacaoRps.Numero = c.str("NumeroRps");
    } else if (c.grupo(n, "IdentificacaoRps")) {
        lerIdentificacaoNFSeR(c, nota.IdentificacaoRps);
    }
    // Used when LerNFSe found no Id attribute; an identifier taken from the text is not replaced.
    if (nota.InfID.ID.isEmpty())
        nota.InfID.ID = ZvUtil::OnlyDigits(nota.IdentificacaoRps.Numero) + nota.IdentificacaoRps.Serie;

    if (c.grupo(n, "Servico")) {
        TDadosServico& sv = nota.Servico;
        // Taken while Servico is the current group; the loop over the items and the search for
        // Valores both move the reader further in.
        LerItemListaServico(nota);
        sv.CodigoCnae = c.str("CodigoCnae");
        sv.CodigoTributacaoMunicipio = c.str("CodigoTributacaoMunicipio");
        sv.Discriminacao = c.str("Discriminacao");
        sv.Descricao.clear();
        sv.CodigoMunicipio = Provedor == P::proISSNET ? c.str("CodigoTributacaoMunicipio") : c.str("CodigoMunicipio");
        if (Provedor == P::proSimplISS) {
            sv.ItemServico.Clear();
            for (int i = 1; !Leitor.rExtrai(n + 1, QStringLiteral("ItensServico"), {}, i).isEmpty(); ++i) {
                auto& item = sv.ItemServico.Add();
                item.Descricao = c.str("Descricao");
                // The quantity is read as a whole number and brought to the four-decimal scale: 3
                // becomes raw 30000, which is 3.0000. The widening to qint64 comes before the
                // product, as 300000 times 10000 no longer fits in 32 bits.
                item.Quantidade = TDecimal4::DeBruto(qint64(c.inteiro("Quantidade")) * 10000);
                item.ValorUnitario = c.dec("ValorUnitario");
            }
        }
        TValoresDadosNFSeR dados;
        if (c.grupo(n + 1, "Valores")) {
            TValores& v = sv.Valores;
            dados = lerValoresNFSeR(c, v);
        }
        // Called outside the test for Valores: without that group dados says nothing was stated,
        // and both amounts are calculated from what the note holds.
        completaValoresNFSeR(sv.Valores, dados);
    }

    // Read before the taker, whose empty state is filled with the issuer's.
    if (c.grupo(n, "PrestadorServico"))
        lerPrestadorServicoNFSeR(*this, Leitor, n, nota.PrestadorServico, false);

    const char* grupoTomador = c.grupo(n, "Tomador") ? "Tomador" : c.grupo(n, "TomadorServico") ? "TomadorServico" : nullptr;
    if (grupoTomador)
        lerTomadorNFSeR(*this, c, nota, grupoTomador, {"CodigoMunicipio", "Cidade"});
    lerGruposFinaisNFSeR(Leitor, Provedor, n, nota);
    return true;
}

bool TNFSeR::LerNFSe_ABRASFv2(TNFSe& nota)
{
    TCamposNFSeR c{Leitor};
    const int ni = m_nivelInfNfse;
    const int n = ni + 1;
    TValoresDadosNFSeR dadosNfse; // Coplan's net value and base, from ValoresNfse
    // These are the amounts calculated for the issued note, kept apart from those declared in
    // Servico. For Coplan they are also copied into the service's values, where lerValoresV2NFSeR
    // later weighs the net value and base against the declared ones.
    if (c.grupo(n, "ValoresNfse")) {
        nota.ValoresNfse.BaseCalculo = c.dec("BaseCalculo");
        nota.ValoresNfse.Aliquota = c.dec("Aliquota");
        nota.ValoresNfse.ValorIss = c.dec("ValorIss");
        nota.ValoresNfse.ValorLiquidoNfse = c.dec("ValorLiquidoNfse");
        if (Provedor == P::proCoplan) {
            dadosNfse = {!c.str("ValorLiquidoNfse").trimmed().isEmpty(), !c.str("BaseCalculo").trimmed().isEmpty()};
            nota.Servico.Valores.BaseCalculo = nota.ValoresNfse.BaseCalculo;
            nota.Servico.Valores.Aliquota = nota.ValoresNfse.Aliquota;
            nota.Servico.Valores.ValorIss = nota.ValoresNfse.ValorIss;
            nota.Servico.Valores.ValorLiquidoNfse = nota.ValoresNfse.ValorLiquidoNfse;
        }
    }
    if (c.grupo(n, "PrestadorServico"))
        lerPrestadorServicoNFSeR(*this, Leitor, n, nota.PrestadorServico, true);
    // A separate address group at the same level as PrestadorServico; when present, it replaces
    // the address read from that group.
    if (c.grupo(n, "EnderecoPrestadorServico")) {
        TEndereco& e = nota.PrestadorServico.Endereco;
        e.Endereco = logradouroNFSeR(c);
        lerEnderecoNFSeR(*this, c, e, "EnderecoPrestadorServico", {"CodigoMunicipio", "Cidade"});
        e.CodigoPais = c.inteiro("CodigoPais");
    }
    if (c.grupo(n, "OrgaoGerador")) {
        nota.OrgaoGerador.CodigoMunicipio = c.str("CodigoMunicipio");
        nota.OrgaoGerador.Uf = c.str("Uf");
    }

    // l is the level of the groups Rps, Servico, Prestador and Tomador. With InfNfse at level 2, n
    // is 3 and l is 4 inside a declaration, but 3 when they stand directly in InfNfse, which is
    // then made the current group again.
    int l = n;
    if (c.grupo(n, "InfDeclaracaoPrestacaoServico") || c.grupo(n, "DeclaracaoPrestacaoServico"))
        l = n + 1;
    else
        Leitor.Grupo = Leitor.Nivel(ni);
    // A copy, because the searches that follow change the current group; it is needed again when
    // there is no Rps group.
    const QByteArray declaracao = Leitor.Grupo;
    // SystemPro's identifier is taken from the declaration and replaces the one LerNFSe read from
    // InfNfse, even when the declaration has none.
    if (Provedor == P::proSystemPro) {
        nota.InfID.ID = Leitor.rAtributo(QStringLiteral("Id=")).toString();
        if (nota.InfID.ID.isEmpty())
            nota.InfID.ID = Leitor.rAtributo(QStringLiteral("id=")).toString();
    }
    // From here the declaration's values replace those LerNFSe took from the header, where the
    // same names were looked up in the whole of InfNfse.
    nota.Competencia = c.str("Competencia");
    if (Provedor == P::ProTecnos && !nota.Competencia.isEmpty())
        nota.Competencia = ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(c.datHor("Competencia")));
    nota.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
    nota.OptanteSimplesNacional = c.codigo(CodeToSimNao, "OptanteSimplesNacional");
    nota.IncentivadorCultural = c.codigo(CodeToSimNao, "IncentivoFiscal");

    // The level is a parameter because IdentificacaoRps is either inside Rps, at l + 1, or
    // directly in the declaration, at l.
    const auto identificacao = [&](int nivel) {
        if (c.grupo(nivel, "IdentificacaoRps")) {
            lerIdentificacaoNFSeR(c, nota.IdentificacaoRps);
            if (nota.InfID.ID.isEmpty())
                nota.InfID.ID = ZvUtil::OnlyDigits(nota.IdentificacaoRps.Numero) + nota.IdentificacaoRps.Serie;
        }
    };
    if (c.grupo(l, "Rps")) {
        nota.DataEmissaoRps = c.dat("DataEmissao");
        nota.Status = c.codigo(CodeToStatusRPS, "Status");
        identificacao(l + 1);
    } else {
        // Without an Rps group the emission and status are elements of the declaration, so it has
        // to be current again after the failed search.
        Leitor.Grupo = declaracao;
        nota.DataEmissaoRps = c.dat("DataEmissao");
        nota.Status = c.codigo(CodeToStatusRPS, "Status");
        identificacao(l);
    }

    if (c.grupo(l, "Servico")) {
        TDadosServico& sv = nota.Servico;
        // Read before Valores, whose reader for version 2 relies on IssRetido to decide the
        // withheld ISS.
        sv.Valores.IssRetido = c.codigo(CodeToSituacaoTributaria, "IssRetido");
        sv.ResponsavelRetencao = c.codigo(CodeToResponsavelRetencao, "ResponsavelRetencao");
        LerItemListaServico(nota);
        sv.CodigoCnae = c.str("CodigoCnae");
        sv.CodigoTributacaoMunicipio = c.str("CodigoTributacaoMunicipio");
        sv.Discriminacao = c.str("Discriminacao");
        sv.Descricao.clear();
        sv.CodigoMunicipio = c.str("CodigoMunicipio");
        sv.CodigoPais = c.inteiro("CodigoPais");
        sv.ExigibilidadeISS = c.codigo(CodeToExigibilidadeISS, Provedor == P::proABase ? "Exigibilidade" : "ExigibilidadeISS");
        sv.MunicipioIncidencia = c.inteiro("MunicipioIncidencia");
        // The tax is taken as due in the municipality of the service when the text names no other;
        // a code that is empty or not a number leaves 0.
        if (sv.MunicipioIncidencia == 0)
            sv.MunicipioIncidencia = sv.CodigoMunicipio.toInt();
        // Starts from what ValoresNfse stated, so that Coplan's net value and base are not
        // calculated over when the text has no Valores group. For other providers both flags are
        // false at this point.
        TValoresDadosNFSeR dados = dadosNfse;
        if (c.grupo(l + 1, "Valores")) {
            dados = lerValoresV2NFSeR(c, Provedor, sv.Valores, dadosNfse);
        }
        completaValoresNFSeR(sv.Valores, dados);
    }

    if (c.grupo(l, "Prestador")) {
        const QString im = c.str("InscricaoMunicipal");
        nota.Prestador.InscricaoMunicipal = im;
        // Versions after 1.00 fill just Prestador here, the issuer's full data having come from
        // PrestadorServico. For version 1.00 and the six providers listed, this group also
        // supplies the identification in PrestadorServico.
        if (VersaoNFSe != TVersaoNFSe::ve100
            && !umDosNFSeR(Provedor, {P::proDigifred, P::proGoiania, P::proFiorilli, P::proVirtual, P::ProTecnos,
                                      P::proNEAInformatica})) {
            nota.Prestador.Cnpj = c.str("Cnpj");
        } else {
            nota.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = im;
            if (Provedor == P::ProTecnos)
                nota.PrestadorServico.RazaoSocial = c.str("RazaoSocial");
            // Without a CpfCnpj group, the number read earlier from PrestadorServico stays, and
            // the line after copies it into Prestador. RazaoSocial is read before this search
            // because the search leaves the Prestador group.
            if (c.grupo(l + 1, "CpfCnpj"))
                nota.PrestadorServico.IdentificacaoPrestador.Cnpj = cpfOuCnpjNFSeR(c);
            nota.Prestador.Cnpj = nota.PrestadorServico.IdentificacaoPrestador.Cnpj;
        }
    }

    // Here TomadorServico is tried before Tomador, the reverse of the other readers; the match is
    // both the current group and the name used in alerts.
    const char* grupoTomador = c.grupo(l, "TomadorServico") ? "TomadorServico" : c.grupo(l, "Tomador") ? "Tomador" : nullptr;
    if (grupoTomador)
        lerTomadorNFSeR(*this, c, nota, grupoTomador, {"CodigoMunicipio", "Cidade"});
    return true;
}

} // namespace zvnfs
