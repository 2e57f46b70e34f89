// The readers of the ISSDSF layout: its flat RPS (under the batch's Cabecalho when there is one)
// and the provider's issued notes (Nota, Notas, ConsultaNFSe), both read from the whole text.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

#include <QDateTime>

namespace zvnfs {

namespace {

// This and the three converters below share the form c.codigo takes: ok tells whether the text is
// in the table. A is the normal case and R the withheld ISS.
TnfseSituacaoTributaria RecolhimentoISSDSFR(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseSituacaoTributaria> t[] = {
        {"A", TnfseSituacaoTributaria::stNormal}, {"R", TnfseSituacaoTributaria::stRetencao}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

// Only the letters N and S are in the table; an empty text is not one of its entries.
TnfseSimNao TributavelISSDSFR(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseSimNao> t[] = {{"N", TnfseSimNao::snNao}, {"S", TnfseSimNao::snSim}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

// The empty entry makes a deduction without this element a known case, dpNenhum, instead of an
// unknown code.
TnfseDeducaoPor DeducaoPorISSDSFR(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseDeducaoPor> t[] = {{"", TnfseDeducaoPor::dpNenhum},
                                                                  {"Percentual", TnfseDeducaoPor::dpPercentual},
                                                                  {"Valor", TnfseDeducaoPor::dpValor}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

// The provider writes the kind as a full phrase, so the entries must keep its wording, hyphen
// included. Empty text is a known case here too.
TnfseTipoDeducao TipoDeducaoISSDSFR(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseTipoDeducao> t[] = {
        {"", TnfseTipoDeducao::tdNenhum},
        {"Despesas com Materiais", TnfseTipoDeducao::tdMateriais},
        {"Despesas com Sub-empreitada", TnfseTipoDeducao::tdSubEmpreitada}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

// The IBGE code of the provider's municipal code; an empty text stays empty.
QString IbgeISSDSFR(const QString& municipal)
{
    // Blank text is caught before the table is asked, and the code is trimmed for the lookup as
    // well as for the test.
    return municipal.trimmed().isEmpty() ? QString() : MunicipalCodeToCityCode(municipal.trimmed());
}

// The operation and taxation letters and what follows from them; nota picks the issued note's
// rule for the nature (inside or outside the issuer's municipality).
void LetrasISSDSFR(const TCamposNFSeR& c, TNFSe& n, bool nota)
{
    // Both letters are put in upper case once, so every comparison and conversion below also
    // accepts lower case.
    const QString op = c.str("Operacao").toUpper();
    const QString trib = c.str("Tributacao").toUpper();
    using N = TnfseNaturezaOperacao;
    // Without an operation letter the nature stays as it was, unless the taxation letter is K,
    // which is handled further down.
    if (!op.isEmpty()) {
        const bool ab = op == QLatin1String("A") || op == QLatin1String("B");
        // For an issued note with operation A or B, equal municipalities of service and issuer
        // give no1 and different ones no2. Both codes must be in n before this call; two empty
        // codes count as equal.
        if (nota) {
            if (ab)
                n.NaturezaOperacao = n.Servico.CodigoMunicipio == n.PrestadorServico.Endereco.CodigoMunicipio ? N::no1
                                                                                                            : N::no2;
        } else if (op == QLatin1String("A") && trib == QLatin1String("N")) {
            // For an RPS the nature comes from the pair of letters alone: A with N gives no7, A or
            // B with G gives no2, and A or B with T gives no1. Any other pair leaves the nature
            // alone here.
            n.NaturezaOperacao = N::no7;
        } else if (ab && trib == QLatin1String("G")) {
            n.NaturezaOperacao = N::no2;
        } else if (ab && trib == QLatin1String("T")) {
            n.NaturezaOperacao = N::no1;
        }
        // Operation C is settled by the taxation letter in the same way for an RPS and for an
        // issued note.
        if (op == QLatin1String("C") && trib == QLatin1String("C"))
            n.NaturezaOperacao = N::no3;
        else if (op == QLatin1String("C") && trib == QLatin1String("F"))
            n.NaturezaOperacao = N::no4;
    }
    bool ok = false;
    n.Servico.Operacao = LetterToOperacao(ok, op);
    n.Servico.Tributacao = LetterToTributacao(ok, trib);
    // Comes after the operation rules so that K wins over them: an issued note with A and K first
    // gets no1 or no2 and ends with no5.
    if (trib == QLatin1String("K"))
        n.NaturezaOperacao = N::no5;
    // These three fields are written in both cases, so whatever n held before is replaced even
    // when the letters are absent.
    n.OptanteSimplesNacional = trib == QLatin1String("H") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.DeducaoMateriais = op == QLatin1String("B") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.RegimeEspecialTributacao = trib == QLatin1String("M") ? TnfseRegimeEspecialTributacao::retMicroempresarioIndividual
                                                            : TnfseRegimeEspecialTributacao::retNenhum;
}

// Reads only what the RPS and the issued note have in common. CEP, city, state, e-mail and
// telephone are left to the callers, since the RPS names the city and state itself while the note
// derives them from the city code.
void TomadorISSDSFR(const TCamposNFSeR& c, TDadosTomador& t)
{
    t.RazaoSocial = c.str("RazaoSocialTomador");
    t.Endereco.TipoLogradouro = c.str("TipoLogradouroTomador");
    t.Endereco.Endereco = c.str("LogradouroTomador");
    t.Endereco.Numero = c.str("NumeroEnderecoTomador");
    t.Endereco.Complemento = c.str("ComplementoEnderecoTomador");
    t.Endereco.TipoBairro = c.str("TipoBairroTomador");
    t.Endereco.Bairro = c.str("BairroTomador");
    t.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipalTomador");
    t.IdentificacaoTomador.CpfCnpj = c.str("CPFCNPJTomador");
}

// The items of the Itens group of the current group, each one's total added to the services.
void ItensISSDSFR(TLeitor& l, int nivel, TDadosServico& s)
{
    const TCamposNFSeR c{l};
    // nivel is the depth of the Itens group: 2 when it lies inside the RPS group, 1 when it is
    // looked for in the whole text. Without the group neither the items nor the service total
    // change.
    if (!c.grupo(nivel, "Itens"))
        return;
    for (int i = 1; !l.rExtrai(nivel + 1, QStringLiteral("Item"), {}, i).isEmpty(); ++i) {
        TItemServicoCollectionItem& it = s.ItemServico.Add();
        it.Descricao = c.str("DiscriminacaoServico");
        it.Quantidade = c.dec("Quantidade");
        it.ValorUnitario = c.dec("ValorUnitario");
        it.ValorTotal = c.dec("ValorTotal");
        it.Tributavel = c.codigo(TributavelISSDSFR, "Tributavel");
        // Each total is added to the amount already there: starting from 0, items of 100 and 50
        // leave 150. LiquidoISSDSFR starts from this sum, so it has to run after the items.
        s.Valores.ValorServicos = TDecimal4::DeBruto(s.Valores.ValorServicos.Bruto() + it.ValorTotal.Bruto());
    }
}

// Net amount from the raw integers, with no lower limit: 1000 of services, 100 of deductions and
// 50 of unconditional discount leave 850. The calculation base receives the same figure, replacing
// any earlier one.
void LiquidoISSDSFR(TValores& v)
{
    v.ValorLiquidoNfse = TDecimal4::DeBruto(v.ValorServicos.Bruto() - v.ValorDeducoes.Bruto() -
                                            v.DescontoCondicionado.Bruto() - v.DescontoIncondicionado.Bruto() -
                                            v.ValorIssRetido.Bruto());
    v.BaseCalculo = v.ValorLiquidoNfse;
}

// Area code and number are joined with no separator; if one is empty, the other stands alone.
QString TelefoneISSDSFR(const TCamposNFSeR& c, const char* ddd, const char* numero)
{
    return c.str(ddd) + c.str(numero);
}

} // namespace

bool LerRPS_ISSDSF(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    // The version is set by the reader itself, whatever r held before.
    r.VersaoNFSe = TVersaoNFSe::ve100;
    l.Grupo = l.Arquivo;
    // The header is optional. It gives the issuer's document, name and city, and the same document
    // goes to both places where the note keeps it.
    if (c.grupo(1, "Cabecalho")) {
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj = c.str("CPFCNPJRemetente");
        n.PrestadorServico.RazaoSocial = c.str("RazaoSocialRemetente");
        n.PrestadorServico.Endereco.CodigoMunicipio = IbgeISSDSFR(c.str("CodCidade"));
    }
    // Without an RPS group the result is still true, with at most the header's fields filled and
    // no net amount worked out.
    if (c.grupo(1, "RPS")) {
        n.DataEmissaoRps = c.datHor("DataEmissaoRPS");
        // The batch's RPS says SituacaoRPS; an RPS of the provider's own files says Status.
        n.Status = c.codigo(LetraToStatusRPS, c.str("Status").isEmpty() ? "SituacaoRPS" : "Status");
        n.IdentificacaoRps.Numero = c.str("NumeroRPS");
        n.IdentificacaoRps.Serie = c.str("SerieRPS");
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRPS;
        // Only the digits of the RPS number form the identifier, and here it replaces any earlier
        // one.
        n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero);
        n.SeriePrestacao = c.str("SeriePrestacao");
        n.Prestador.InscricaoMunicipal = c.str("InscricaoMunicipalPrestador");
        n.PrestadorServico.Contato.Telefone = TelefoneISSDSFR(c, "DDDPrestador", "TelefonePrestador");
        TomadorISSDSFR(c, n.Tomador);
        n.Tomador.Endereco.CEP = c.str("CEPTomador");
        n.Tomador.Endereco.CodigoMunicipio = IbgeISSDSFR(c.str("CidadeTomador"));
        n.Tomador.Endereco.xMunicipio = c.str("CidadeTomadorDescricao");
        n.Tomador.Endereco.UF = c.str("Uf");
        n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = c.str("DocTomadorEstrangeiro");
        n.Tomador.Contato.Email = c.str("EmailTomador");
        n.Tomador.Contato.Telefone = TelefoneISSDSFR(c, "DDDTomador", "TelefoneTomador");
        n.Servico.CodigoCnae = c.str("CodigoAtividade");
        n.Servico.Valores.Aliquota = c.dec("AliquotaAtividade");
        n.Servico.Valores.IssRetido = c.codigo(RecolhimentoISSDSFR, "TipoRecolhimento");
        n.Servico.CodigoMunicipio = IbgeISSDSFR(c.str("MunicipioPrestacao"));
        // In an RPS this description goes to the additional information; the issued note's reader
        // puts the same element in the service's Discriminacao.
        n.OutrasInformacoes = c.str("DescricaoRPS");
        n.MotivoCancelamento = c.str("MotCancelamento");
        n.IntermediarioServico.CpfCnpj = c.str("CpfCnpjIntermediario");
        // The letters and the federal taxes are read while the RPS group is still current.
        // ItensISSDSFR moves the reader into the items, so it comes after them, and the net amount
        // comes last because it needs the items' sum.
        LetrasISSDSFR(c, n, false);
        LerTributosFederaisNFSeR(c, n.Servico.Valores);
        ItensISSDSFR(l, 2, n.Servico);
        LiquidoISSDSFR(n.Servico.Valores);
    }
    return true;
}

bool LerNFSe_ISSDSF(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    TValores& v = n.Servico.Valores;
    // Text with none of these three opening tags is not read as a note: only the net amount and
    // base are worked out again from the values n already has, and the result is true.
    if (!l.Arquivo.contains("<Notas>") && !l.Arquivo.contains("<Nota>") && !l.Arquivo.contains("<ConsultaNFSe>")) {
        LiquidoISSDSFR(v);
        return true;
    }
    r.VersaoNFSe = TVersaoNFSe::ve100;
    n.Numero = c.str("NumeroNota");
    // The number may come under either of two names; the second is asked only when the first is
    // empty.
    if (n.Numero.isEmpty())
        n.Numero = c.str("NumeroNFe");
    n.NumeroLote = c.str("NumeroLote");
    n.CodigoVerificacao = c.str("CodigoVerificacao");
    // CodigoVerificao is a second spelling of the tag, so it must stay as it is written here.
    if (n.CodigoVerificacao.isEmpty())
        n.CodigoVerificacao = c.str("CodigoVerificao");
    n.DataEmissaoRps = c.datHor("DataEmissaoRPS");
    // A date of 0 means none was read, and Competencia then keeps its value. Otherwise it becomes
    // year and month: 15 March 2024 gives 202403.
    if (n.DataEmissaoRps != 0)
        n.Competencia = ZvUtil::DaysToDateTime(n.DataEmissaoRps).date().toString(QStringLiteral("yyyyMM"));
    n.DataEmissao = c.datHor("DataProcessamento");
    // Without a processing date the note takes the emission date of its RPS, which was read just
    // above for this reason too.
    if (n.DataEmissao == 0)
        n.DataEmissao = n.DataEmissaoRps;
    n.Status = c.codigo(LetraToStatusRPS, "SituacaoRPS");
    n.IdentificacaoRps.Numero = c.str("NumeroRPS");
    n.IdentificacaoRps.Serie = c.str("SerieRPS");
    n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRPS;
    // Unlike the RPS reader, this one keeps an identifier that n already has.
    if (n.InfID.ID.isEmpty())
        n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero);
    n.SeriePrestacao = c.str("SeriePrestacao");
    TomadorISSDSFR(c, n.Tomador);
    const QString cidade = c.str("CidadeTomador");
    // An empty city leaves the taker's municipality, city name and state as they were in n.
    if (!cidade.isEmpty()) {
        TEndereco& e = n.Tomador.Endereco;
        e.CodigoMunicipio = IbgeISSDSFR(cidade);
        bool ok = false;
        const int ibge = e.CodigoMunicipio.toInt(&ok);
        // A code that is not a number gives an empty city name instead of a lookup.
        e.xMunicipio = ok ? CityCodeToCityName(ibge) : QString();
        // The first two digits of an IBGE municipality code are its state: 3550308 gives 35, São
        // Paulo.
        e.UF = zvAuxiliar::CodigoUFParaSigla(e.CodigoMunicipio.left(2).toInt());
    }
    n.Tomador.Endereco.CEP = c.str("CEPTomador");
    n.Tomador.Contato.Email = c.str("EmailTomador");
    n.Servico.CodigoCnae = c.str("CodigoAtividade");
    v.Aliquota = c.dec("AliquotaAtividade");
    v.IssRetido = c.codigo(RecolhimentoISSDSFR, "TipoRecolhimento");
    const QString prestacao = c.str("MunicipioPrestacao");
    // An empty element keeps the municipality already in n. This has to be settled before
    // LetrasISSDSFR, which compares it with the issuer's to choose the nature.
    if (!prestacao.isEmpty())
        n.Servico.CodigoMunicipio = IbgeISSDSFR(prestacao);
    LetrasISSDSFR(c, n, true);
    LerTributosFederaisNFSeR(c, v);
    n.OutrasInformacoes.clear();
    // The RPS description becomes the service text here, and the additional information is emptied
    // so that no earlier text stays beside it.
    n.Servico.Discriminacao = c.str("DescricaoRPS");
    n.Servico.CodigoTributacaoMunicipio = n.Servico.CodigoCnae;
    n.PrestadorServico.Contato.Telefone = TelefoneISSDSFR(c, "DDDPrestador", "TelefonePrestador");
    n.Tomador.Contato.Telefone = TelefoneISSDSFR(c, "DDDTomador", "TelefoneTomador");
    n.MotivoCancelamento = c.str("MotCancelamento");
    n.IntermediarioServico.CpfCnpj = c.str("CPFCNPJIntermediario");
    if (c.grupo(1, "Deducoes")) {
        // Each Deducao is made current in turn, so the reads inside the loop see only that one;
        // the first empty extraction ends it.
        for (int i = 1; !l.rExtrai(2, QStringLiteral("Deducao"), {}, i).isEmpty(); ++i) {
            TDeducaoCollectionItem& d = n.Servico.Deducao.Add();
            d.DeducaoPor = c.codigo(DeducaoPorISSDSFR, "DeducaoPor");
            d.TipoDeducao = c.codigo(TipoDeducaoISSDSFR, "TipoDeducao");
            d.CpfCnpjReferencia = c.str("CPFCNPJReferencia");
            d.NumeroNFReferencia = c.str("NumeroNFReferencia");
            d.ValorTotalReferencia = c.dec("ValorTotalReferencia");
            d.PercentualDeduzir = c.dec("PercentualDeduzir");
            d.ValorDeduzir = c.dec("ValorDeduzir");
        }
    }
    // The reader may still stand on a Deducao, so the whole text is made current before the items
    // are looked for at level 1.
    l.Grupo = l.Arquivo;
    ItensISSDSFR(l, 1, n.Servico);
    // Has to stay after the items, whose totals make up the services amount it starts from.
    LiquidoISSDSFR(v);
    return true;
}

} // namespace zvnfs
