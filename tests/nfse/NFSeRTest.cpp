// The NFS-e reader: issued ABRASF notes (cancelled, substituted, Betha's instalments), the
// provider found through Cidades.ini, the service item's normal form, and the input it refuses
// without leaving half a note behind.
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace zvnfs;

namespace {

// Moments are stored in a note as a double counted in days. Turning it into a QDateTime lets a
// test compare whole calendar values, so a mismatch prints as a date and time and not as a
// fraction.
QDateTime momento(double dias)
{
    return ZvUtil::DaysToDateTime(dias);
}

// A Betha note as its consult answers it: the issuer in Florianópolis, the taker in São José
// without a state of its own, two instalments and a cancellation.
const char* const kNotaBetha = R"(<?xml version="1.0" encoding="UTF-8"?>
<ConsultarNfseRpsResposta xmlns="http://www.betha.com.br/e-nota-contribuinte-ws">
<CompNfse><Nfse><InfNfse Id="nfse55">
<Numero>55</Numero><CodigoVerificacao>ABC-123</CodigoVerificacao><DataEmissao>2017-05-22T10:11:12</DataEmissao>
<IdentificacaoRps><Numero>123</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps>
<DataEmissaoRps>2017-05-22</DataEmissaoRps><NaturezaOperacao>1</NaturezaOperacao>
<OptanteSimplesNacional>1</OptanteSimplesNacional><IncentivadorCultural>2</IncentivadorCultural>
<Competencia>2017-05-01T00:00:00</Competencia><OutrasInformacoes>OS 77</OutrasInformacoes>
<Servico><Valores><ValorServicos>150.00</ValorServicos><ValorPis>1.50</ValorPis><IssRetido>2</IssRetido>
<ValorIss>7.50</ValorIss><Aliquota>0.05</Aliquota><DescontoIncondicionado>10.00</DescontoIncondicionado></Valores>
<ItemListaServico>1401</ItemListaServico><Discriminacao>Troca de &#243;leo &amp; filtro</Discriminacao>
<CodigoMunicipio>4205407</CodigoMunicipio></Servico>
<ValorCredito>0.00</ValorCredito>
<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador>
<RazaoSocial>Oficina Modelo Ltda</RazaoSocial><Endereco><Endereco>Rua: das Flores</Endereco><Numero>10</Numero>
<Bairro>Centro</Bairro><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf><Cep>88000000</Cep></Endereco>
<Contato><Telefone>4833334444</Telefone><Email>oficina@exemplo.com.br</Email></Contato></PrestadorServico>
<TomadorServico><IdentificacaoTomador><CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj></IdentificacaoTomador>
<RazaoSocial>Joao da Silva</RazaoSocial><Endereco><Endereco>Av. Brasil</Endereco><Numero>200</Numero>
<Bairro>Kobrasol</Bairro><CodigoMunicipio>4216602</CodigoMunicipio><Cep>88102000</Cep></Endereco></TomadorServico>
<OrgaoGerador><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>
<CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>2</QtdParcela>
<Parcelas><Parcela>1</Parcela><DataVencimento>22/06/2017</DataVencimento><Valor>70.00</Valor></Parcelas>
<Parcelas><Parcela>2</Parcela><DataVencimento>22/07/2017</DataVencimento><Valor>70.00</Valor></Parcelas>
</CondicaoPagamento></InfNfse></Nfse>
<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>55</Numero></IdentificacaoNfse>
<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>
<DataHora>2017-05-23T08:00:00</DataHora></Confirmacao></NfseCancelamento>
</CompNfse></ConsultarNfseRpsResposta>)";

// An ABRASF 2 note: the RPS inside its declaration, substituting note 40 and substituted by 61.
const char* const kNotaV2 = R"(<CompNfse xmlns="http://www.abrasf.org.br/nfse.xsd"><Nfse versao="2.02"><InfNfse Id="n70">
<Numero>70</Numero><CodigoVerificacao>XYZ</CodigoVerificacao><DataEmissao>2017-06-01T09:00:00</DataEmissao>
<NfseSubstituida>40</NfseSubstituida>
<ValoresNfse><BaseCalculo>200.00</BaseCalculo><Aliquota>2.00</Aliquota><ValorIss>4.00</ValorIss><ValorLiquidoNfse>196.00</ValorLiquidoNfse></ValoresNfse>
<PrestadorServico><RazaoSocial>Auto Center</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>1</Numero>
<CodigoMunicipio>3106200</CodigoMunicipio><Uf>MG</Uf><CodigoPais>1058</CodigoPais><Cep>30100000</Cep></Endereco></PrestadorServico>
<OrgaoGerador><CodigoMunicipio>3106200</CodigoMunicipio><Uf>MG</Uf></OrgaoGerador>
<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id="d70">
<Rps><IdentificacaoRps><Numero>9</Numero><Serie>E</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2017-06-01</DataEmissao><Status>1</Status></Rps>
<Competencia>2017-06-01</Competencia>
<Servico><Valores><ValorServicos>200.00</ValorServicos><ValorIss>4.00</ValorIss><Aliquota>2.00</Aliquota></Valores>
<IssRetido>2</IssRetido><ItemListaServico>14</ItemListaServico><Discriminacao>Alinhamento</Discriminacao>
<CodigoMunicipio>3106200</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>
<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>999</InscricaoMunicipal></Prestador>
<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Frota SA</RazaoSocial>
<Endereco><Endereco>Av. B</Endereco><Numero>5</Numero><CodigoMunicipio>3304557</CodigoMunicipio><Uf>RJ</Uf></Endereco></Tomador>
<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>
</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>
<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>61</NfseSubstituidora></SubstituicaoNfse></NfseSubstituicao>
</CompNfse>)";

// Cidades.ini in the folder, as the engine's set-up puts it there.
bool EscreveCidades(const QTemporaryDir& pasta, const QByteArray& linhas)
{
    // The local QFile is closed by its destructor when the function returns, so the list is
    // complete on disk before a reader opens it by path. A short write counts as failure, as does
    // a folder that could not be created; callers wrap the call in ASSERT_TRUE because later
    // lookups would otherwise fail for the wrong reason.
    QFile ini(pasta.filePath(QStringLiteral("Cidades.ini")));
    return pasta.isValid() && ini.open(QIODevice::WriteOnly) && ini.write(linhas) == linhas.size();
}

// Runs one read the way these tests need it: the bytes go through TLeitor::TextoDeArquivo first,
// and the result becomes the reader's text. What steers the read (Provedor, ProvedorConf,
// PathIniCidades) has to be set on the reader beforehand. The bool is LerXml's own, and on false
// the reason is in r.MsgErro.
bool ler(TNFSeR& r, const QByteArray& xml)
{
    r.Leitor.Arquivo = TLeitor::TextoDeArquivo(xml);
    return r.LerXml();
}

} // namespace

// Walks the whole kNotaBetha sample, one assertion per kind of conversion: dates, enumerations,
// decimals, entities, town names, instalments and the cancellation. Provedor is set outright, so
// no city list takes part.
TEST(NFSeR, BethaNoteWithInstalmentsAndCancellation)
{
    // The note is declared before its reader because the reader is built on it and fills it; the
    // assertions then look at this same object. The other tests keep that order.
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r, kNotaBetha)) << qPrintable(r.MsgErro);
    // The layout is not set by the test: the reader works it out from the provider.
    EXPECT_EQ(r.LayoutXML, TLayOutXML::loABRASFv1);
    EXPECT_EQ(nota.InfID.ID, QStringLiteral("nfse55"));
    EXPECT_EQ(nota.Numero, QStringLiteral("55"));
    EXPECT_EQ(nota.CodigoVerificacao, QStringLiteral("ABC-123"));
    // The moment of issue keeps its time of day, while DataEmissaoRps has only a date in the text,
    // which is why the next check compares just the date part.
    EXPECT_EQ(momento(nota.DataEmissao), QDateTime(QDate(2017, 5, 22), QTime(10, 11, 12)));
    EXPECT_EQ(momento(nota.DataEmissaoRps).date(), QDate(2017, 5, 22));
    EXPECT_EQ(nota.OptanteSimplesNacional, TnfseSimNao::snSim);
    // Competencia is kept as the text writes it, time included, and is not turned into a date. The
    // version 2 sample has it without a time, and it comes back without one there too.
    EXPECT_EQ(nota.Competencia, QStringLiteral("2017-05-01T00:00:00"));
    EXPECT_EQ(nota.OutrasInformacoes, QStringLiteral("OS 77"));
    EXPECT_EQ(nota.IdentificacaoRps.Numero, QStringLiteral("123"));
    EXPECT_EQ(nota.IdentificacaoRps.Serie, QStringLiteral("A1"));
    // The sample writes 1401 without a dot; the normal form puts one after the first two digits.
    // The description checked next is not in the text at all and is found from the item.
    EXPECT_EQ(nota.Servico.ItemListaServico, QStringLiteral("14.01"));
    EXPECT_TRUE(nota.Servico.xItemListaServico.startsWith(QStringLiteral("Lubrificacao, limpeza")));
    // Both kinds of escape are resolved: the numeric reference &#243; becomes ó and &amp; becomes
    // a plain ampersand.
    EXPECT_EQ(nota.Servico.Discriminacao, QString::fromUtf8("Troca de óleo & filtro"));
    const TValores& v = nota.Servico.Valores;
    EXPECT_EQ(v.ValorServicos.ParaTexto(2), QStringLiteral("150.00"));
    // The rate stays the fraction the text gives, 0.05, and is not turned into a percentage.
    EXPECT_EQ(v.Aliquota.ParaTexto(4), QStringLiteral("0.0500"));
    // Net value and base were left out, so they come from the other values.
    EXPECT_EQ(v.ValorLiquidoNfse.ParaTexto(2), QStringLiteral("138.50"));
    // Worked through, the net value is 150.00 of services less 1.50 of PIS less 10.00 of
    // unconditional discount, which is 138.50. The ISS of 7.50 is not taken off, since IssRetido
    // is 2 here. The base is 150.00 less the discount alone, 140.00.
    EXPECT_EQ(v.BaseCalculo.ParaTexto(2), QStringLiteral("140.00"));
    const TDadosPrestador& p = nota.PrestadorServico;
    EXPECT_EQ(p.RazaoSocial, QStringLiteral("Oficina Modelo Ltda"));
    EXPECT_EQ(p.Endereco.Endereco, QStringLiteral("Rua: das Flores")); // the colon stays
    // The text carries only the code 4205407. The name and state come from the reader's town
    // table, which writes names without accents.
    EXPECT_EQ(p.Endereco.xMunicipio, QStringLiteral("Florianopolis/SC"));
    EXPECT_EQ(p.IdentificacaoPrestador.Cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(p.IdentificacaoPrestador.InscricaoMunicipal, QStringLiteral("12345"));
    EXPECT_EQ(p.Contato.Email, QStringLiteral("oficina@exemplo.com.br"));
    const TDadosTomador& t = nota.Tomador;
    // The taker's Cpf element ends up in the shared CpfCnpj field, which holds either kind of
    // number; the version 2 test puts a Cnpj in the same field.
    EXPECT_EQ(t.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
    EXPECT_EQ(t.Endereco.Endereco, QStringLiteral("Av. Brasil"));
    EXPECT_EQ(t.Endereco.Numero, QStringLiteral("200"));
    EXPECT_EQ(t.Endereco.UF, QStringLiteral("SC")); // the issuer's
    // The name is looked up from the taker's own code, 4216602, so it differs from the issuer's
    // town although the state was borrowed from the issuer.
    EXPECT_EQ(t.Endereco.xMunicipio, QStringLiteral("Sao Jose/SC"));
    EXPECT_EQ(nota.OrgaoGerador.CodigoMunicipio, QStringLiteral("4205407"));
    // ASSERT and not EXPECT: the checks below index the second instalment, which must exist before
    // it is touched.
    ASSERT_EQ(nota.CondicaoPagamento.Parcelas.Count(), 2);
    EXPECT_EQ(nota.CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAPrazo);
    EXPECT_EQ(nota.CondicaoPagamento.QtdParcela, 2);
    EXPECT_EQ(nota.CondicaoPagamento.Parcelas[1].Parcela, 2);
    // Index 1 is the second instalment. Its due date is written day first, 22/07/2017, unlike the
    // year-first dates elsewhere in the sample, and both forms have to be understood in one note.
    EXPECT_EQ(momento(nota.CondicaoPagamento.Parcelas[1].DataVencimento).date(), QDate(2017, 7, 22));
    EXPECT_EQ(nota.CondicaoPagamento.Parcelas[1].Valor.ParaTexto(2), QStringLiteral("70.00"));
    // Nothing in the sample states a status. Both Cancelada and Status follow from the
    // NfseCancelamento group, which stands beside Nfse and not inside it.
    EXPECT_EQ(nota.Cancelada, TnfseSimNao::snSim);
    EXPECT_EQ(nota.Status, TnfseStatusRPS::srCancelado);
    EXPECT_EQ(nota.NfseCancelamento.Pedido.CodigoCancelamento, QStringLiteral("2"));
    EXPECT_EQ(momento(nota.NfseCancelamento.DataHora), QDateTime(QDate(2017, 5, 23), QTime(8, 0)));
    // A note whose towns are all known must raise no alert; if one appears, its text is printed
    // with the failure.
    EXPECT_TRUE(r.Alertas.isEmpty()) << qPrintable(r.Alertas.join('\n'));
}

// A cancellation group without its moment cancels for every provider but Betha.
TEST(NFSeR, CancellationWithoutMomentLeavesOnlyBethaNormal)
{
    // The sample minus its only DataHora element; the rest of the cancellation group stays. The
    // cases below hold this array by reference, so it has to outlive the loop.
    QByteArray semData = kNotaBetha;
    semData.replace("<DataHora>2017-05-23T08:00:00</DataHora>", "");
    const struct {
        TnfseProvedor provedor;
        const QByteArray& xml;
        TnfseSimNao cancelada;
    } casos[] = {
        {TnfseProvedor::proBetha, semData, TnfseSimNao::snNao},
        {TnfseProvedor::proGINFES, semData, TnfseSimNao::snSim},
        {TnfseProvedor::proISSNET, semData, TnfseSimNao::snSim},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(ProvedorToName(c.provedor).toStdString());
        TNFSe nota;
        TNFSeR r(nota);
        r.Provedor = c.provedor;
        ASSERT_TRUE(ler(r, c.xml)) << qPrintable(r.MsgErro);
        EXPECT_EQ(nota.Cancelada, c.cancelada);
        // Status must agree with Cancelada in both outcomes, so that a note is never marked
        // cancelled in one field and normal in the other.
        EXPECT_EQ(nota.Status, c.cancelada == TnfseSimNao::snSim ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal);
        // Zero stands for a moment that was not given, also for the providers that treat the note
        // as cancelled.
        EXPECT_EQ(nota.NfseCancelamento.DataHora, 0.0);
    }
}

// Reads kNotaV2, where the note's own data sits in InfNfse and the RPS, service, provider and
// taker sit one level deeper in the declaration. The second half removes that level and expects
// the same groups to be found.
TEST(NFSeR, AbrasfV2NoteWithDeclarationAndSubstitution)
{
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proABRASFv2;
    ASSERT_TRUE(ler(r, kNotaV2)) << qPrintable(r.MsgErro);
    EXPECT_EQ(nota.Numero, QStringLiteral("70"));
    // The two numbers point in opposite directions and come from different places: 40, the note
    // this one replaces, from inside InfNfse, and 61, the note that replaces this one, from the
    // NfseSubstituicao group after Nfse.
    EXPECT_EQ(nota.NfseSubstituida, QStringLiteral("40"));
    EXPECT_EQ(nota.NfseSubstituidora, QStringLiteral("61"));
    // Having been substituted does not by itself mark a note as cancelled; the sample has no
    // cancellation group.
    EXPECT_EQ(nota.Cancelada, TnfseSimNao::snNao);
    // This is the net value stated in the note's ValoresNfse group. The one under Servico.Valores
    // is a separate field, checked further down with another figure.
    EXPECT_EQ(nota.ValoresNfse.ValorLiquidoNfse.ParaTexto(2), QStringLiteral("196.00"));
    EXPECT_EQ(nota.PrestadorServico.Endereco.CodigoPais, 1058);
    EXPECT_EQ(nota.PrestadorServico.Endereco.xMunicipio, QStringLiteral("Belo Horizonte/MG"));
    // The text has three Numero elements that could be confused here, 70 for the note, 9 for the
    // RPS and those of the addresses. The RPS number has to come from its own IdentificacaoRps
    // group.
    EXPECT_EQ(nota.IdentificacaoRps.Numero, QStringLiteral("9"));
    EXPECT_EQ(nota.IdentificacaoRps.Serie, QStringLiteral("E"));
    EXPECT_EQ(momento(nota.DataEmissaoRps).date(), QDate(2017, 6, 1));
    EXPECT_EQ(nota.Competencia, QStringLiteral("2017-06-01"));
    // An item of two digits stands for its first subitem, so 14 becomes 14.01.
    EXPECT_EQ(nota.Servico.ItemListaServico, QStringLiteral("14.01"));
    EXPECT_EQ(nota.Servico.MunicipioIncidencia, 3106200); // from the service's municipality
    // The service group states no net value, so it is worked out: 200.00 of services with no
    // discount or withheld amount leaves 200.00. The ISS of 4.00 is not taken off because
    // IssRetido is 2, and the 196.00 of ValoresNfse is not copied over.
    EXPECT_EQ(nota.Servico.Valores.ValorLiquidoNfse.ParaTexto(2), QStringLiteral("200.00"));
    // Prestador is filled from the declaration and PrestadorServico from the issued note's own
    // group. In this sample the CNPJ appears only in the former and the address only in the
    // latter.
    EXPECT_EQ(nota.Prestador.Cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(nota.Prestador.InscricaoMunicipal, QStringLiteral("999"));
    EXPECT_EQ(nota.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("99888777000166"));
    EXPECT_EQ(nota.Tomador.RazaoSocial, QStringLiteral("Frota SA"));
    EXPECT_EQ(nota.Tomador.Endereco.xMunicipio, QStringLiteral("Rio De Janeiro/RJ"));

    // Without the declaration group the same groups are read right inside InfNfse.
    QByteArray semDeclaracao = kNotaV2;
    // Opening and closing tags are removed in two steps that belong together, or the text would no
    // longer be balanced. The literals must match kNotaV2 to the letter, since a replace that
    // finds nothing leaves the text as it was.
    semDeclaracao.replace("<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id=\"d70\">", "");
    semDeclaracao.replace("</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>", "");
    // A new note and a new reader, so that no value left by the first read can satisfy the checks.
    TNFSe outra;
    TNFSeR r2(outra);
    r2.Provedor = TnfseProvedor::proABRASFv2;
    ASSERT_TRUE(ler(r2, semDeclaracao)) << qPrintable(r2.MsgErro);
    EXPECT_EQ(outra.Servico.Discriminacao, QStringLiteral("Alinhamento"));
    EXPECT_EQ(outra.Prestador.Cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(outra.Tomador.RazaoSocial, QStringLiteral("Frota SA"));
    EXPECT_EQ(outra.IdentificacaoRps.Numero, QStringLiteral("9"));
}

TEST(NFSeR, NFSeBrasilDatesAndAnExplicitZeroNetValue)
{
    // Starts from the Betha sample and rewrites only what this provider does differently. The days
    // 25 and 24 are unlike each other and unlike the sample's 22, so a swap of the two dates or a
    // leftover original would show.
    QByteArray xml = kNotaBetha;
    xml.replace("<DataEmissao>2017-05-22T10:11:12</DataEmissao>", "<DataEmissao>25/05/2017 14:30:00</DataEmissao>");
    xml.replace("<DataEmissaoRps>2017-05-22</DataEmissaoRps>", "<DataEmissaoRps>24/05/2017</DataEmissaoRps>");
    // The sample has no net value, so the element is added inside Valores, right after the rate.
    // Leaving it out would again give the worked-out 138.50.
    xml.replace("<Aliquota>0.05</Aliquota>", "<Aliquota>0.05</Aliquota><ValorLiquidoNfse>0.00</ValorLiquidoNfse>");
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proNFSeBrasil;
    ASSERT_TRUE(ler(r, xml)) << qPrintable(r.MsgErro);
    EXPECT_EQ(momento(nota.DataEmissao), QDateTime(QDate(2017, 5, 25), QTime(14, 30)));
    EXPECT_EQ(momento(nota.DataEmissaoRps).date(), QDate(2017, 5, 24));
    // The net value stated as 0.00 is the note's, not worked out again from the other values (this
    // test expected 138.50 before: a note whose retentions take it all was shown as worth 138.50).
    EXPECT_EQ(nota.Servico.Valores.ValorLiquidoNfse.ParaTexto(2), QStringLiteral("0.00"));
}

// Every ABRASF family reads the note's net value as stated, 0.00 included (Publica's 0 was read as
// 18.99); left out, it is worked out from the other values.
TEST(NFSeR, TheNetValueIsReadAsStatedByEveryAbrasfFamily)
{
    // Counts reads, not families: a family that reads both the stated and the left-out form adds
    // two.
    int lidas = 0;
    // Walks the enumeration by number, both ends included, and keeps the providers of the two
    // ABRASF layouts. A provider placed outside these two ends would not be visited, so the bounds
    // matter when the enumeration changes.
    for (int i = static_cast<int>(TnfseProvedor::proTiplan); i <= static_cast<int>(TnfseProvedor::proFriburgo); ++i) {
        const auto p = static_cast<TnfseProvedor>(i);
        const TLayOutXML leiaute = ProvedorToLayOutXML(p);
        if (leiaute != TLayOutXML::loABRASFv1 && leiaute != TLayOutXML::loABRASFv2)
            continue;
        SCOPED_TRACE(i);
        const bool v1 = leiaute == TLayOutXML::loABRASFv1;
        for (const bool zero : {true, false}) {
            // Each pass starts from an untouched copy of the sample that fits the layout. The
            // version 1 sample has no net value, so it only needs one inserted for the zero case
            // and is used as it is for the other.
            QByteArray xml = v1 ? QByteArray(kNotaBetha) : QByteArray(kNotaV2);
            if (v1 && zero)
                xml.replace("<Aliquota>0.05</Aliquota>", "<Aliquota>0.05</Aliquota><ValorLiquidoNfse>0.00</ValorLiquidoNfse>");
            // The version 2 sample states 196.00 in ValoresNfse, so that has to be zeroed or taken
            // away first. The zero is then also written in the service's Valores; the search text
            // includes the closing Valores tag because the rate in ValoresNfse, followed by
            // ValorIss, must not match.
            if (!v1) {
                xml.replace("<ValorLiquidoNfse>196.00</ValorLiquidoNfse>", zero ? "<ValorLiquidoNfse>0.00</ValorLiquidoNfse>" : "");
                if (zero)
                    xml.replace("<Aliquota>2.00</Aliquota></Valores>", "<Aliquota>2.00</Aliquota><ValorLiquidoNfse>0.00</ValorLiquidoNfse></Valores>");
            }
            TNFSe nota;
            TNFSeR r(nota);
            r.Provedor = p;
            if (!ler(r, xml) || nota.Numero.isEmpty())
                continue; // a family whose notes are not of this sample's form
            // Reached only by reads that succeeded and found a note number; the final count keeps
            // the skipping above from hiding a general failure.
            ++lidas;
            // Zero must survive as zero, which means the reader has to tell an element that says
            // 0.00 from one that is absent. Left out, the samples give 150.00 - 1.50 - 10.00 =
            // 138.50 and a plain 200.00.
            EXPECT_EQ(nota.Servico.Valores.ValorLiquidoNfse.ParaTexto(2), zero ? QStringLiteral("0.00") : QString(v1 ? "138.50" : "200.00"))
                << (zero ? "0.00 stated" : "left out");
        }
    }
    // At two reads per family at most, more than 40 means that at least 21 families were really
    // read.
    EXPECT_GT(lidas, 40);
}

// Feeds the spellings an item can arrive in and expects one normal form: two digits, a dot, two
// digits, or the same without the dot for RJ and SisPMJP. So 1.07, 107 and 0107 all give 01.07,
// and a bare group number gets subitem 01, as 7 gives 07.01.
TEST(NFSeR, ServiceItemIsNormalised)
{
    const struct {
        const char* item;
        TnfseProvedor provedor;
        const char* esperado;
    } casos[] = {
        {"1.07", TnfseProvedor::proGINFES, "01.07"}, {"107", TnfseProvedor::proGINFES, "01.07"},
        {"0107", TnfseProvedor::proGINFES, "01.07"}, {"14", TnfseProvedor::proGINFES, "14.01"},
        {"7", TnfseProvedor::proGINFES, "07.01"},    {"14.12", TnfseProvedor::proGINFES, "14.12"},
        {"0107", TnfseProvedor::proRJ, "0107"},      {"14", TnfseProvedor::proRJ, "1401"},
        {"1.07", TnfseProvedor::proSisPMJP, "0107"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        QByteArray xml = kNotaBetha;
        xml.replace("<ItemListaServico>1401</ItemListaServico>",
                    QByteArray("<ItemListaServico>") + c.item + "</ItemListaServico>");
        TNFSe nota;
        TNFSeR r(nota);
        r.Provedor = c.provedor;
        // SisPMJP is tried on the version 2 sample, so the text prepared above is dropped and
        // built again from kNotaV2, whose item is written 14 and not 1401.
        if (c.provedor == TnfseProvedor::proSisPMJP)
            xml = QByteArray(kNotaV2).replace("<ItemListaServico>14</ItemListaServico>",
                                              QByteArray("<ItemListaServico>") + c.item + "</ItemListaServico>");
        ASSERT_TRUE(ler(r, xml)) << qPrintable(r.MsgErro);
        EXPECT_EQ(nota.Servico.ItemListaServico, QLatin1String(c.esperado));
    }
    // The description is the item's own.
    QByteArray xml = QByteArray(kNotaBetha).replace("<ItemListaServico>1401</ItemListaServico>",
                                                    "<ItemListaServico>14.12</ItemListaServico>");
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r, xml));
    // Item 14.12 shares its group with the 14.01 of the first test but must not get that one's
    // text, so the lookup has to use the full item and not only the group.
    EXPECT_EQ(nota.Servico.xItemListaServico, QStringLiteral("Funilaria e lanternagem."));
}

// With no provider set, the municipality codes of the text pick one from Cidades.ini; an unknown
// code goes on to the next source and ends with the configured provider.
TEST(NFSeR, ProviderFromTheCityList)
{
    // The folder is deleted when this object goes out of scope, so it has to live as long as the
    // readers that point to it.
    QTemporaryDir pasta;
    ASSERT_TRUE(EscreveCidades(pasta, "; municípios\r\n[4205407]\r\nNome=Florianopolis\r\nProvedor=Betha\r\n"
              "[3106200]\r\nProvedor=BHISS\r\n[-1]\r\nProvedor=ABRASFv1\r\n[-2]\r\nProvedor=ABRASFv2\r\n"));

    // The cases follow the order of the sources. In the first, OrgaoGerador holds 4205407 and
    // gives Betha. In the second only OrgaoGerador is changed to the unlisted 4216602, so the
    // issuer's address, still 4205407, decides. In the third each 4205407 is replaced, no source
    // is listed, and the configured GINFES is taken.
    const struct {
        const char* caso;
        QByteArray xml;
        TnfseProvedor conf;
        TnfseProvedor esperado;
    } casos[] = {
        {"OrgaoGerador da nota", kNotaBetha, TnfseProvedor::proNenhum, TnfseProvedor::proBetha},
        {"OrgaoGerador fora da lista, depois o prestador",
         QByteArray(kNotaBetha).replace("<OrgaoGerador><CodigoMunicipio>4205407", "<OrgaoGerador><CodigoMunicipio>4216602"),
         TnfseProvedor::proNenhum, TnfseProvedor::proBetha},
        {"nenhum município da lista: o configurado",
         QByteArray(kNotaBetha).replace("4205407", "4216602"), TnfseProvedor::proGINFES, TnfseProvedor::proGINFES},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TNFSe nota;
        TNFSeR r(nota);
        // Provedor is left untouched on purpose, since the list is consulted only when no provider
        // was set.
        r.PathIniCidades = pasta.path();
        r.ProvedorConf = c.conf;
        ASSERT_TRUE(ler(r, c.xml)) << qPrintable(r.MsgErro);
        // In the first two cases the configured provider is proNenhum, so Betha can only have come
        // from the list.
        EXPECT_EQ(r.Provedor, c.esperado);
    }
    TNFSe nota;
    TNFSeR r(nota);
    r.PathIniCidades = pasta.path();
    EXPECT_EQ(r.ObterProvedorCidade(QStringLiteral("3106200")), TnfseProvedor::proBHISS);
    // A town that is absent from a readable list is an ordinary answer, proNenhum, and not an
    // error.
    EXPECT_EQ(r.ObterProvedorCidade(QStringLiteral("9999999")), TnfseProvedor::proNenhum);
    // "-1" is no municipality: never the generic provider of that section.
    EXPECT_EQ(r.ObterProvedorCidade(QStringLiteral("-1")), TnfseProvedor::proNenhum);
    // No such folder was created, so there is no list to read, and that throws where an unlisted
    // town would not. The same reader has already answered from the first folder, so the changed
    // path must take effect: 3106200 was found a moment ago and must not be answered from what was
    // read then.
    r.PathIniCidades = pasta.filePath(QStringLiteral("nenhuma"));
    EXPECT_THROW(r.ObterProvedorCidade(QStringLiteral("3106200")), EZvDFeException);
}

// The city list is read as the engine's settings read it: a section written twice counts by its
// last occurrence, the file's name in any case, its text in the Windows code page.
TEST(NFSeR, TheCityListIsReadAsTheSettingsReadIt)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The name is all lower case here, where the other tests write Cidades.ini. On a file system
    // that tells case apart, opening the usual name would find nothing.
    QFile ini(pasta.filePath(QStringLiteral("cidades.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The byte \xfa is ú in the Windows code page and is not valid UTF-8 at this place, so the
    // file must not be refused or cut short there. Town 2307650 appears twice, first with GINFES
    // and then with SpeedGov, with another section in between.
    ini.write("[2307650]\r\nNome=Maracana\xfa\r\nProvedor=GINFES\r\n[3106200]\r\nProvedor=BHISS\r\n"
              "[2307650]\r\nNome=Maracana\xfa\r\nProvedor=SpeedGov\r\n");
    // Closing writes out what is still buffered; the reader opens the file by its path and would
    // otherwise see an incomplete list.
    ini.close();
    TNFSe nota;
    TNFSeR r(nota);
    r.PathIniCidades = pasta.path();
    // The later section wins. The next check shows that the section between the two copies is
    // still found.
    EXPECT_EQ(r.ObterProvedorCidade(QStringLiteral("2307650")), TnfseProvedor::proSpeedGov);
    EXPECT_EQ(r.ObterProvedorCidade(QStringLiteral("3106200")), TnfseProvedor::proBHISS);
}

// What the reader cannot read gives false with a message naming it, and the note keeps every
// value it had.
TEST(NFSeR, RefusedInputLeavesTheNoteAsItWas)
{
    QTemporaryDir pasta;
    // The list has one real town and the generic section -1, so a lookup can succeed, and a case
    // that ends in refusal does so because of its own text.
    ASSERT_TRUE(EscreveCidades(pasta, "[4205407]\nProvedor=Betha\n[-1]\nProvedor=ABRASFv1\n"));
    // A minimal RPS with its town in the service group, which is where the provider of an RPS is
    // looked for.
    const QByteArray rps = "<Rps><InfRps><IdentificacaoRps><Numero>1</Numero></IdentificacaoRps>"
                           "<Servico><Valores><ValorServicos>1.00</ValorServicos></Valores>"
                           "<CodigoMunicipio>4205407</CodigoMunicipio></Servico></InfRps></Rps>";
    // Here %1 is only a marker that the case below swaps for a malformed code with a plain byte
    // replace.
    const QByteArray cabecalho = "<ReqEnvioLoteRPS><Cabecalho><CodCidade>%1</CodCidade></Cabecalho>"
                                 "<Lote><RPS><NumeroRPS>1</NumeroRPS></RPS></Lote></ReqEnvioLoteRPS>";
    // Each case names a fragment that the message must contain, so that the refusal is known to
    // come from the intended check. proNenhum is used where the provider has to be found from the
    // text. With no configured provider either, the unlisted town 4216602 is refused, while the
    // city list test shows the same town falling back to GINFES. The malformed 42x sits in the
    // taker's address, after the note's number and the service, so values before it were readable
    // when the refusal came.
    const struct {
        const char* caso;
        QByteArray xml;
        TnfseProvedor provedor;
        const char* mensagem;
    } casos[] = {
        {"texto vazio", "", TnfseProvedor::proBetha, "o texto está vazio"},
        {"raiz errada", "<Pedido><Item>1</Item></Pedido>", TnfseProvedor::proBetha, "não é um RPS nem uma NFS-e"},
        {"texto truncado", QByteArray(kNotaBetha).left(900), TnfseProvedor::proBetha, "Não foi possível ler o documento"},
        {"nota sem InfNfse", "<CompNfse><Outro/></CompNfse>", TnfseProvedor::proBetha, "não tem o grupo InfNfse"},
        {"provedor de leiaute sem leitor", kNotaBetha, TnfseProvedor::proEgoverneISS,
         "o leiaute do provedor EgoverneISS não tem leitor"},
        {"nota de outro leiaute", kNotaBetha, TnfseProvedor::proEL, "o documento não é uma nota do leiaute do provedor EL"},
        {"município fora de Cidades.ini", QByteArray(rps).replace("4205407", "4216602"), TnfseProvedor::proNenhum,
         "o município 4216602 não consta de Cidades.ini"},
        {"código de município malformado", QByteArray(kNotaBetha).replace("<CodigoMunicipio>4216602", "<CodigoMunicipio>42x"),
         TnfseProvedor::proBetha, "O elemento CodigoMunicipio de TomadorServico não traz um código de município: '42x'"},
        {"data malformada", QByteArray(kNotaBetha).replace("2017-05-22T10:11:12", "2017-13-22T10:11:12"),
         TnfseProvedor::proBetha, "DataEmissao"},
        {"CodCidade malformado", QByteArray(cabecalho).replace("%1", "$21"), TnfseProvedor::proNenhum,
         "o elemento CodCidade de Cabecalho não traz um código municipal: '$21'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TNFSe nota;
        // Marks are set at the top level, in the service and in the provider, three places that a
        // partly finished read would overwrite.
        nota.Numero = QStringLiteral("antes");
        nota.Servico.Discriminacao = QStringLiteral("intacta");
        nota.PrestadorServico.RazaoSocial = QStringLiteral("intacto");
        TNFSeR r(nota);
        r.Provedor = c.provedor;
        r.PathIniCidades = pasta.path();
        // Refusal is reported through the return value and MsgErro, not by an exception reaching
        // the caller.
        EXPECT_FALSE(ler(r, c.xml));
        EXPECT_TRUE(r.MsgErro.contains(QString::fromUtf8(c.mensagem))) << qPrintable(r.MsgErro);
        // These three checks are the point of the test: whatever was read before the refusal must
        // not show in the caller's note.
        EXPECT_EQ(nota.Numero, QStringLiteral("antes"));
        EXPECT_EQ(nota.Servico.Discriminacao, QStringLiteral("intacta"));
        EXPECT_EQ(nota.PrestadorServico.RazaoSocial, QStringLiteral("intacto"));
    }
}

// An unknown municipal code ("-1") and a town the table lacks are alerts: neither becomes a
// provider key, and the read goes on with the configured provider.
TEST(NFSeR, UnknownMunicipalityIsAnAlertNeverAProviderKey)
{
    QTemporaryDir pasta;
    // The only section is -1. If the service's code were used as a key, the provider would turn
    // out as ABRASFv1, which the check further down would catch.
    ASSERT_TRUE(EscreveCidades(pasta, "[-1]\nProvedor=ABRASFv1\n"));
    // Three towns fail in three ways: 9998 in the header is unknown, -1 in the service is no town,
    // and 4299999 for the taker has the right form but is not in the table.
    const QByteArray xml = "<Lote><Cabecalho><CodCidade>9998</CodCidade></Cabecalho>"
                           "<Rps><InfRps><IdentificacaoRps><Numero>7</Numero><Serie>1</Serie></IdentificacaoRps>"
                           "<Servico><Valores><ValorServicos>10.00</ValorServicos></Valores>"
                           "<ItemListaServico>14.01</ItemListaServico><CodigoMunicipio>-1</CodigoMunicipio></Servico>"
                           "<Tomador><RazaoSocial>X</RazaoSocial><Endereco><Endereco>R</Endereco>"
                           "<CodigoMunicipio>4299999</CodigoMunicipio><Uf>SC</Uf></Endereco></Tomador></InfRps></Rps></Lote>";
    TNFSe nota;
    TNFSeR r(nota);
    r.PathIniCidades = pasta.path();
    // Without a configured provider there would be nothing to go on with, since none of the codes
    // leads to one.
    r.ProvedorConf = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r, xml)) << qPrintable(r.MsgErro);
    EXPECT_EQ(r.Provedor, TnfseProvedor::proBetha);
    EXPECT_EQ(nota.IdentificacaoRps.Numero, QStringLiteral("7"));
    // Only the name stays empty; the taker's code itself is kept as read, as checked two lines
    // below, whereas the service's -1 is dropped.
    EXPECT_TRUE(nota.Tomador.Endereco.xMunicipio.isEmpty());
    EXPECT_TRUE(nota.Servico.CodigoMunicipio.isEmpty()); // "-1" is no town
    EXPECT_EQ(nota.Tomador.Endereco.CodigoMunicipio, QStringLiteral("4299999"));
    // Alerts are joined so that their order does not matter. Each must name both the element and
    // its group, so that the user can tell which of the three towns is meant.
    const QString alertas = r.Alertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertas.contains(QStringLiteral("Município desconhecido no elemento CodCidade de Cabecalho: '9998'")))
        << qPrintable(alertas);
    EXPECT_TRUE(alertas.contains(QString::fromUtf8("Município 4299999 do elemento CodigoMunicipio de Tomador não consta")))
        << qPrintable(alertas);
    EXPECT_TRUE(alertas.contains(QStringLiteral("Município desconhecido [-1] no elemento CodigoMunicipio de Servico.")))
        << qPrintable(alertas);
}

// The reader is a text search: a declared entity stays as written, nothing is fetched.
TEST(NFSeR, NoDeclaredOrOutsideEntityIsExpanded)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile segredo(pasta.filePath(QStringLiteral("segredo.txt")));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("conteudo-secreto");
    segredo.close();
    // The sample's own XML declaration is cut off with mid, because a declaration may stand only
    // at the very start and the new prolog with its DOCTYPE already brings one. One entity points
    // to the file just written, the other to an address on the local machine.
    QByteArray xml = QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE CompNfse [<!ENTITY xxe SYSTEM \"file://")
                     + QFile::encodeName(segredo.fileName()) + "\"><!ENTITY rede SYSTEM \"http://127.0.0.1:9/x\">]>\n"
                     + QByteArray(kNotaBetha).mid(QByteArray(kNotaBetha).indexOf("<ConsultarNfseRpsResposta"));
    // Both entities are used in the description, a field that otherwise has its references
    // resolved, as the first test shows for &#243; and &amp;.
    xml.replace("<Discriminacao>Troca de &#243;leo &amp; filtro</Discriminacao>", "<Discriminacao>&xxe;&rede;</Discriminacao>");
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r, xml)) << qPrintable(r.MsgErro);
    // Both references come back letter for letter; had the first been expanded, the file's text
    // would stand here.
    EXPECT_EQ(nota.Servico.Discriminacao, QStringLiteral("&xxe;&rede;"));
}

// The signature values of the text are copied into the note.
TEST(NFSeR, SignatureValuesAreCopied)
{
    // The signature goes inside Nfse but after InfNfse, next to the group it refers to. The search
    // text matches once, because the closing tag of InfNfse is spelled differently.
    QByteArray xml = kNotaBetha;
    xml.replace("</Nfse>", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#nfse55\">"
                           "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
                           "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature></Nfse>");
    TNFSe nota;
    TNFSeR r(nota);
    r.Provedor = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r, xml)) << qPrintable(r.MsgErro);
    // The URI keeps its leading # and so is not equal to the note's InfID.ID, which is nfse55. The
    // other values are compared in the encoded form in which the text has them.
    EXPECT_EQ(nota.signature.URI, QStringLiteral("#nfse55"));
    EXPECT_EQ(nota.signature.DigestValue, QStringLiteral("ZGln"));
    EXPECT_EQ(nota.signature.SignatureValue, QStringLiteral("c2ln"));
    EXPECT_EQ(nota.signature.X509Certificate, QStringLiteral("Y2VydA=="));
}

// Which path a text takes, and the RPS's provider from its service's town.
TEST(NFSeR, IssuedNoteOrRpsAndProviderOfAnRps)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(EscreveCidades(pasta, "[4205407]\nProvedor=Betha\n"));
    // An RPS whose service is in a listed town: that town's provider.
    const QByteArray rps = "<Rps><InfRps><IdentificacaoRps><Numero>8</Numero><Serie>B</Serie></IdentificacaoRps>"
                           "<Servico><Valores><ValorServicos>10.00</ValorServicos></Valores>"
                           "<CodigoMunicipio>4205407</CodigoMunicipio></Servico></InfRps></Rps>";
    TNFSe nota;
    TNFSeR r(nota);
    r.PathIniCidades = pasta.path();
    ASSERT_TRUE(ler(r, rps)) << qPrintable(r.MsgErro);
    EXPECT_EQ(r.Provedor, TnfseProvedor::proBetha);
    // InfRps has no Id attribute here, so the identifier is put together from the number 8 and the
    // series B.
    EXPECT_EQ(nota.InfID.ID, QStringLiteral("8B"));
    EXPECT_TRUE(nota.Numero.isEmpty()); // an RPS, not a note
    // The provider found stays for the next read.
    EXPECT_TRUE(ler(r, rps));
    EXPECT_EQ(r.Provedor, TnfseProvedor::proBetha);

    // "NumNot" anywhere makes the text an issued note, even inside an RPS's description (which
    // this ABRASF RPS then is not).
    TNFSe n3;
    // A separate reader with its provider set, so that the failure below cannot come from the city
    // lookup.
    TNFSeR r3(n3);
    r3.Provedor = TnfseProvedor::proBetha;
    EXPECT_FALSE(ler(r3, QByteArray(rps).replace("<Servico>", "<Servico><Discriminacao>NumNot 1</Discriminacao>")));
    // The message about InfNfse shows which path was taken: only the reading of an issued note
    // looks for that group.
    EXPECT_TRUE(r3.MsgErro.contains(QStringLiteral("InfNfse"))) << qPrintable(r3.MsgErro);

    // A note that holds its RPS is a note; one without InfNfse attributes takes its identifier
    // from the RPS number and series.
    QByteArray nota2 = kNotaBetha;
    // Two changes to one text: the identifier is removed from InfNfse, and an empty Rps element is
    // put before the note. The number 55 then proves that it was still read as a note, and 123
    // with A1 gives the identifier 123A1.
    nota2.replace("<InfNfse Id=\"nfse55\">", "<InfNfse>");
    nota2.replace("<CompNfse>", "<CompNfse><Rps/>");
    TNFSe n2;
    TNFSeR r2(n2);
    r2.Provedor = TnfseProvedor::proBetha;
    ASSERT_TRUE(ler(r2, nota2)) << qPrintable(r2.MsgErro);
    EXPECT_EQ(n2.Numero, QStringLiteral("55"));
    EXPECT_EQ(n2.InfID.ID, QStringLiteral("123A1"));
}

// The conversions return a value even for a code they do not know, and only ok tells the two
// apart: 2 gives snSim and -1 gives trRPS, both with ok false. Each call writes ok anew, so it has
// to be checked before the next one.
TEST(NFSeR, AgiliCodes)
{
    bool ok = false;
    EXPECT_EQ(AgiliCodeToSimNao(ok, QStringLiteral("0")), TnfseSimNao::snNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(AgiliCodeToSimNao(ok, QStringLiteral("2")), TnfseSimNao::snSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AgiliCodeToResponsavelRetencao(ok, QStringLiteral("-3")), TnfseResponsavelRetencao::rtPrestador);
    EXPECT_EQ(AgiliCodeToResponsavelRetencao(ok, QStringLiteral("-1")), TnfseResponsavelRetencao::ptTomador);
    EXPECT_EQ(AgiliCodeToRegimeEspecialTributacao(ok, QStringLiteral("-6")),
              TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP);
    // Code -3 is unknown as a tax regime and falls back to retNenhum, although the same -3 is a
    // known code for who withholds the tax; each conversion has its own table.
    EXPECT_EQ(AgiliCodeToRegimeEspecialTributacao(ok, QStringLiteral("-3")), TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AgiliCodeToExigibilidadeISS(ok, QStringLiteral("-7")),
              TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo);
    EXPECT_EQ(AgiliCodeToTipoRPS(ok, QStringLiteral("-5")), TnfseTipoRPS::trCupom);
    EXPECT_EQ(AgiliCodeToTipoRPS(ok, QStringLiteral("-1")), TnfseTipoRPS::trRPS);
    EXPECT_FALSE(ok);
}

// The header and body rules that differ by provider, each on the shared notes.
TEST(NFSeR, ProviderRulesOfIssuedNotes)
{
    using P = TnfseProvedor;
    QByteArray v1 = kNotaBetha;
    v1.replace("<CodigoCnae>", "");
    v1.replace("<Discriminacao>", "<CodigoTributacaoMunicipio>4205407</CodigoTributacaoMunicipio><Discriminacao>");
    // The substituted number is written into the text for both version 1 cases; GINFES takes it
    // over as 12 while ISSNET leaves the field empty.
    v1.replace("<ValorCredito>", "<NfseSubstituida>12</NfseSubstituida><ValorCredito>");
    QByteArray v2 = kNotaV2;
    // Version 2 calls this element IncentivoFiscal, but the note has one field for it,
    // IncentivadorCultural, so the value 1 must arrive there as snSim.
    v2.replace("<IncentivoFiscal>2</IncentivoFiscal>", "<IncentivoFiscal>1</IncentivoFiscal>");
    // Both spellings stand side by side with different values, so the result shows which one was
    // read: ABase takes Exigibilidade and gets export from 4, ABRASFv2 takes ExigibilidadeISS and
    // gets the ordinary 1.
    v2.replace("<ExigibilidadeISS>1</ExigibilidadeISS>", "<ExigibilidadeISS>1</ExigibilidadeISS><Exigibilidade>4</Exigibilidade>");

    // The moment stated in kNotaV2. One check captures it by reference, so it must be declared
    // before the cases and outlive the loop.
    const QDateTime v2Emissao(QDate(2017, 6, 1), QTime(9, 0));
    // The text is held by reference to v1 or v2, which must therefore stay alive and unchanged
    // while the cases run. The check is a function because the providers differ in which fields
    // matter.
    struct TCaso {
        P provedor;
        const QByteArray& xml;
        std::function<void(const TNFSe&)> confere;
    };
    // For Coplan the service's net value must be 196.00, the figure stated in ValoresNfse, where
    // the generic version 2 provider gives 200.00 for the same service.
    const TCaso casos[] = {
        {P::proISSNET, v1,
         [](const TNFSe& n) {
             EXPECT_TRUE(n.NfseSubstituida.isEmpty());
             EXPECT_EQ(n.Servico.CodigoMunicipio, QStringLiteral("4205407")); // from CodigoTributacaoMunicipio
         }},
        {P::proGINFES, v1, [](const TNFSe& n) { EXPECT_EQ(n.NfseSubstituida, QStringLiteral("12")); }},
        {P::proVitoria, v2,
         [](const TNFSe& n) {
             // Vitoria's date of issue comes back at midnight although the text says 09:00:00;
             // VersaTecnologia keeps the time.
             EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao), QDateTime(QDate(2017, 6, 1), QTime(0, 0)));
             EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snSim);
         }},
        {P::proVersaTecnologia, v2,
         [&](const TNFSe& n) {
             // One moment in the text fills two fields for this provider, the receipt and the
             // issue.
             EXPECT_EQ(ZvUtil::DaysToDateTime(n.dhRecebimento), v2Emissao);
             EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao), v2Emissao);
         }},
        {P::proCoplan, v2,
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse.ParaTexto(2), QStringLiteral("196.00")); }},
        {P::proABase, v2,
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExportacao); }},
        {P::proABRASFv2, v2,
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel); }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(ProvedorToName(c.provedor).toStdString());
        TNFSe nota;
        TNFSeR r(nota);
        r.Provedor = c.provedor;
        ASSERT_TRUE(ler(r, c.xml)) << qPrintable(r.MsgErro);
        // Runs only after a successful read, since the ASSERT above leaves the test on failure and
        // a check would otherwise judge an unfilled note.
        c.confere(nota);
    }
}
