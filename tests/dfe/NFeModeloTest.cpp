// The in-memory NF-e: the defaults a new document starts with, deep copies that share nothing with
// their source, list handling, the computed texts and the exact four-decimal values.
#include "dfe/nfe/NFe.h"

#include "core/Utf8.h"

#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

namespace {

TDecimal4 d4(const char* texto)
{
    TDecimal4 d;
    EXPECT_TRUE(TDecimal4::DeTexto(s(texto), d)) << texto;
    return d;
}

// One entry in every list of the tree, each with a value to tell it by.
void preencheNFeModelo(TNFe& nfe)
{
    nfe.infNFe.Versao = 4.0;
    nfe.infNFe.ID = s("NFe35170511222333000181550010000000011000000010");
    nfe.Ide.NFref.Add().RefNF.nNF = 7;
    nfe.autXML.Add().CNPJCPF = s("11222333000181");
    TDetCollectionItem& det = nfe.Det.Add();
    det.Prod.xProd = s("PASTILHA DE FREIO");
    det.Prod.NVE.Add().NVE = s("AA0001");
    det.Prod.DI.Add().adi.Add().nAdicao = 1;
    det.Prod.detExport.Add().qExport = d4("2.5");
    det.Prod.rastro.Add().nLote = s("L1");
    det.Prod.med.Add().vPMC = d4("10.01");
    det.Prod.arma.Add().nSerie = s("S1");
    det.Prod.comb.pGLP = d4("12.3456");
    det.Prod.comb.encerrante.vEncFin = d4("1000.5");
    det.Prod.veicProd.chassi = s("9BWZZZ377VT004251");
    det.Imposto.ICMS.vFCPSTRet = d4("1.2345");
    det.Imposto.ICMSUFDest.vBCFCPUFDest = d4("99.99");
    nfe.Total.ICMSTot.vNF = d4("150.75");
    nfe.Transp.Vol.Add().Lacres.Add().nLacre = s("LAC1");
    nfe.Transp.Reboque.Add().placa = s("ABC1234");
    nfe.Cobr.Dup.Add().vDup = d4("75.37");
    nfe.pag.Add().vPag = d4("200");
    nfe.pag.vTroco = d4("49.25");
    nfe.InfAdic.obsCont.Add().xCampo = s("OS");
    nfe.InfAdic.obsFisco.Add().xTexto = s("F");
    nfe.InfAdic.procRef.Add().nProc = s("P1");
    nfe.cana.fordia.Add().qtde = d4("3.3333");
    nfe.cana.deduc.Add().vDed = d4("1.1");
    nfe.signature.DigestValue = s("DIG");
    nfe.procNFe.nProt = s("135170000000001");
    nfe.procNFe.Gerador.ListaDeAlertas << s("só do original");
}

TEST(NFeModelo, NovoDocumentoTemOsValoresIniciais)
{
    TNFe nfe;
    struct Caso {
        const char* campo;
        bool valor;
    } casos[] = {
        {"versão efetiva 2.0", nfe.infNFe.GetVersao() == 2.0},
        {"VersaoStr 2.00", nfe.infNFe.GetVersaoStr() == s("versao=\"2.00\"")},
        {"emitente cPais", nfe.Emit.EnderEmit.cPais == 1058},
        {"emitente xPais", nfe.Emit.EnderEmit.xPais == s("BRASIL")},
        {"destinatário cPais", nfe.Dest.EnderDest.cPais == 1058},
        {"destinatário xPais", nfe.Dest.EnderDest.xPais == s("BRASIL")},
        {"CRT regime normal", nfe.Emit.CRT == TpcnCRT::crtRegimeNormal},
        {"tpNF entrada", nfe.Ide.tpNF == TpcnTipoNFe::tnEntrada},
        {"modFrete", nfe.Transp.modFrete == TpcnModalidadeFrete{}},
        {"pag vazio", nfe.pag.Count() == 0},
        {"vTroco 0", nfe.pag.vTroco == TDecimal4{}},
        {"volumes, reboques e duplicatas vazios",
         nfe.Transp.Vol.Count() == 0 && nfe.Transp.Reboque.Count() == 0 && nfe.Cobr.Dup.Count() == 0},
        {"vNF 0", nfe.Total.ICMSTot.vNF == TDecimal4{}},
        {"nProt vazio", nfe.procNFe.nProt.isEmpty()},
        {"cMun do emitente 0", nfe.Emit.EnderEmit.cMun == 0},
        {"natOp vazio", nfe.Ide.natOp.isEmpty()},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(c.valor) << c.campo;
}

TEST(NFeModelo, NovoItemTemProdutoEImpostosComValoresIniciais)
{
    TNFe nfe;
    TDetCollectionItem& det = nfe.Det.Add();
    EXPECT_EQ(det.Prod.nItem, 0);
    EXPECT_EQ(det.Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(det.Prod.NVE.Count() + det.Prod.DI.Count() + det.Prod.detExport.Count() + det.Prod.rastro.Count() +
                  det.Prod.med.Count() + det.Prod.arma.Count(),
              0);
    EXPECT_EQ(det.Imposto.ICMS.CST, TpcnCSTIcms{});
    EXPECT_EQ(det.Imposto.ICMS.CSOSN, TpcnCSOSNIcms{});
    EXPECT_EQ(det.Imposto.IPI.CST, TpcnCstIpi{});
    EXPECT_EQ(det.Imposto.PIS.CST, TpcnCstPis{});
    EXPECT_EQ(det.Imposto.COFINS.CST, TpcnCstCofins{});
    EXPECT_EQ(det.Imposto.ISSQN.cSitTrib, TpcnISSQNcSitTrib{});
    EXPECT_EQ(det.Imposto.ICMS.vBC, TDecimal4{});
    EXPECT_EQ(det.Prod.qCom, TDecimal4{});
}

TEST(NFeModelo, VersaoStrUsaPontoEmQualquerLocale)
{
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TInfNFe inf;
    inf.Versao = 4;
    EXPECT_EQ(inf.GetVersaoStr(), s("versao=\"4.00\""));
    inf.Versao = 3.1;
    EXPECT_EQ(inf.GetVersaoStr(), s("versao=\"3.10\""));
    QLocale::setDefault(anterior);
}

// Every list of the tree: the copy is changed (an item added and the first item altered) and the
// original must not see it.
TEST(NFeModelo, CopiaNaoCompartilhaNenhumaListaComOOriginal)
{
    TNFe original;
    preencheNFeModelo(original);
    TNFe copia;
    copia.Assign(original);

    struct Lista {
        const char* nome;
        std::function<int(TNFe&)> conta;
        std::function<void(TNFe&)> altera;
    };
    const Lista listas[] = {
        {"NFref", [](TNFe& n) { return n.Ide.NFref.Count() * 100 + n.Ide.NFref[0].RefNF.nNF; },
         [](TNFe& n) { n.Ide.NFref[0].RefNF.nNF = 8; n.Ide.NFref.Add(); }},
        {"autXML", [](TNFe& n) { return n.autXML.Count() * 100 + n.autXML[0].CNPJCPF.size(); },
         [](TNFe& n) { n.autXML[0].CNPJCPF.clear(); n.autXML.Add(); }},
        {"Det", [](TNFe& n) { return n.Det.Count() * 100 + n.Det[0].Prod.xProd.size(); },
         [](TNFe& n) { n.Det[0].Prod.xProd.clear(); n.Det.Add(); }},
        {"NVE", [](TNFe& n) { return n.Det[0].Prod.NVE.Count(); }, [](TNFe& n) { n.Det[0].Prod.NVE.Add(); }},
        {"DI/adi", [](TNFe& n) { return n.Det[0].Prod.DI[0].adi.Count() * 10 + n.Det[0].Prod.DI[0].adi[0].nAdicao; },
         [](TNFe& n) { n.Det[0].Prod.DI[0].adi[0].nAdicao = 5; n.Det[0].Prod.DI[0].adi.Add(); }},
        {"DI", [](TNFe& n) { return n.Det[0].Prod.DI.Count(); }, [](TNFe& n) { n.Det[0].Prod.DI.Add(); }},
        {"detExport", [](TNFe& n) { return int(n.Det[0].Prod.detExport[0].qExport.Bruto()); },
         [](TNFe& n) { n.Det[0].Prod.detExport[0].qExport = {}; }},
        {"rastro", [](TNFe& n) { return n.Det[0].Prod.rastro.Count(); }, [](TNFe& n) { n.Det[0].Prod.rastro.Clear(); }},
        {"med", [](TNFe& n) { return int(n.Det[0].Prod.med[0].vPMC.Bruto()); },
         [](TNFe& n) { n.Det[0].Prod.med[0].vPMC = {}; }},
        {"arma", [](TNFe& n) { return n.Det[0].Prod.arma.Count(); }, [](TNFe& n) { n.Det[0].Prod.arma.Delete(0); }},
        {"comb", [](TNFe& n) { return int(n.Det[0].Prod.comb.pGLP.Bruto() + n.Det[0].Prod.comb.encerrante.vEncFin.Bruto()); },
         [](TNFe& n) { n.Det[0].Prod.comb.pGLP = {}; n.Det[0].Prod.comb.encerrante.vEncFin = {}; }},
        {"ICMS FCP", [](TNFe& n) { return int(n.Det[0].Imposto.ICMS.vFCPSTRet.Bruto()); },
         [](TNFe& n) { n.Det[0].Imposto.ICMS.vFCPSTRet = {}; }},
        {"Vol/Lacres", [](TNFe& n) { return n.Transp.Vol.Count() * 10 + n.Transp.Vol[0].Lacres.Count(); },
         [](TNFe& n) { n.Transp.Vol[0].Lacres.Add(); n.Transp.Vol.Add(); }},
        {"Reboque", [](TNFe& n) { return n.Transp.Reboque.Count(); }, [](TNFe& n) { n.Transp.Reboque.Add(); }},
        {"Dup", [](TNFe& n) { return int(n.Cobr.Dup[0].vDup.Bruto()); }, [](TNFe& n) { n.Cobr.Dup[0].vDup = {}; }},
        {"pag", [](TNFe& n) { return n.pag.Count() * 1000000 + int(n.pag.vTroco.Bruto()); },
         [](TNFe& n) { n.pag.Add(); n.pag.vTroco = {}; }},
        {"obsCont", [](TNFe& n) { return n.InfAdic.obsCont.Count(); }, [](TNFe& n) { n.InfAdic.obsCont.Add(); }},
        {"obsFisco", [](TNFe& n) { return n.InfAdic.obsFisco.Count(); }, [](TNFe& n) { n.InfAdic.obsFisco.Insert(0); }},
        {"procRef", [](TNFe& n) { return n.InfAdic.procRef.Count(); }, [](TNFe& n) { n.InfAdic.procRef.Add(); }},
        {"forDia", [](TNFe& n) { return int(n.cana.fordia[0].qtde.Bruto()); }, [](TNFe& n) { n.cana.fordia[0].qtde = {}; }},
        {"deduc", [](TNFe& n) { return n.cana.deduc.Count(); }, [](TNFe& n) { n.cana.deduc.Add(); }},
    };
    for (const Lista& l : listas) {
        const int antes = l.conta(original);
        EXPECT_EQ(l.conta(copia), antes) << l.nome << ": a cópia não trouxe o valor";
        l.altera(copia);
        EXPECT_NE(l.conta(copia), antes) << l.nome;
        EXPECT_EQ(l.conta(original), antes) << l.nome << ": o original mudou com a cópia";
    }
}

TEST(NFeModelo, CopiaLevaDadosDoProtocoloMasNaoOGerador)
{
    TNFe original;
    preencheNFeModelo(original);
    TNFe copia(original);
    EXPECT_EQ(copia.procNFe.nProt, s("135170000000001"));
    EXPECT_TRUE(copia.procNFe.Gerador.ListaDeAlertas.isEmpty());
    EXPECT_EQ(copia.signature.DigestValue, s("DIG"));
    EXPECT_EQ(copia.Det[0].Prod.veicProd.chassi, s("9BWZZZ377VT004251"));
    EXPECT_EQ(copia.Det[0].Imposto.ICMSUFDest.vBCFCPUFDest, d4("99.99"));
    EXPECT_EQ(copia.pag.vTroco, d4("49.25"));
    EXPECT_EQ(copia.infNFe.GetVersaoStr(), s("versao=\"4.00\""));

    TNFe semVersao;
    TNFe copiaSemVersao;
    copiaSemVersao.Assign(semVersao);
    EXPECT_EQ(copiaSemVersao.infNFe.Versao, 2.0);
}

TEST(NFeModelo, AtribuirListaCopiaOsItens)
{
    TNFe nfe;
    {
        TautXMLCollection autorizados;
        autorizados.Add().CNPJCPF = s("12345678909");
        nfe.autXML = autorizados;
        autorizados.GetItem(0).CNPJCPF = s("outro");
    }
    ASSERT_EQ(nfe.autXML.Count(), 1);
    EXPECT_EQ(nfe.autXML[0].CNPJCPF, s("12345678909"));
    nfe.autXML.Assign(nfe.autXML);
    EXPECT_EQ(nfe.autXML.Count(), 1);
}

TEST(NFeModelo, IndiceForaDaListaLevantaErro)
{
    TNFe nfe;
    nfe.Det.Add();
    EXPECT_THROW(nfe.Det.GetItem(1), EListaIndice);
    EXPECT_THROW(nfe.Det.GetItem(-1), EListaIndice);
    EXPECT_THROW(nfe.Det.Delete(1), EListaIndice);
    EXPECT_NO_THROW(nfe.Det.GetItem(0));
}

TEST(NFeModelo, ItemFicaNoLugarQuandoAListaCresce)
{
    TDetCollection itens;
    TDetCollectionItem& primeiro = itens.Add();
    for (int i = 0; i < 100; ++i)
        itens.Add();
    itens.Insert(0);
    primeiro.Prod.nItem = 42;
    EXPECT_EQ(itens[1].Prod.nItem, 42);
}

TEST(NFeModelo, LimparPagamentosMantemOTroco)
{
    TpagCollection pag;
    pag.Add();
    pag.vTroco = d4("5");
    pag.Clear();
    EXPECT_EQ(pag.Count(), 0);
    EXPECT_EQ(pag.vTroco, d4("5"));
}

TEST(NFeModelo, DescricaoDoCombustivel)
{
    const struct {
        const char* tpComb;
        const char* descricao;
    } casos[] = {{"02", "02 - GASOLINA"}, {"2", "02 - GASOLINA"}, {"18", "18 - GASOLINA/ELETRICO"},
                 {"19", "19"},            {"ABC", "ABC"},        {"", ""},
                 {"0", "0"}};
    for (const auto& c : casos) {
        TveicProd veic;
        veic.tpComb = s(c.tpComb);
        EXPECT_EQ(veic.CombDescricao(), s(c.descricao)) << c.tpComb;
    }
}

TEST(NFeModelo, CFOPGuardadoComoVeio)
{
    TProd prod;
    prod.SetCFOP(s(" 5.405 "));
    EXPECT_EQ(prod.CFOP, s(" 5.405 "));
}

TEST(Decimal4, TextoEDoubleVoltamExatos)
{
    const struct {
        const char* texto;
        qint64 bruto;
        const char* volta;
    } casos[] = {
        {"0.1", 1000, "0.1000"},          {"1234567.8901", 12345678901, "1234567.8901"},
        {"-0.0001", -1, "-0.0001"},       {"19,99", 199900, "19.9900"},
        {"2.00005", 20001, "2.0001"},     {"2.00004", 20000, "2.0000"},
        {"922337203685476", 9223372036854760000, "922337203685476.0000"},
    };
    for (const auto& c : casos) {
        TDecimal4 d;
        ASSERT_TRUE(TDecimal4::DeTexto(s(c.texto), d)) << c.texto;
        EXPECT_EQ(d.Bruto(), c.bruto) << c.texto;
        EXPECT_EQ(d.ParaTexto(), s(c.volta)) << c.texto;
    }
    // Ten cents added a thousand times: exactly 100, where double drifts.
    TDecimal4 soma;
    for (int i = 0; i < 1000; ++i)
        soma = TDecimal4::DeBruto(soma.Bruto() + TDecimal4::DeDouble(0.1).Bruto());
    EXPECT_EQ(soma.ParaTexto(2), s("100.00"));
    EXPECT_EQ(TDecimal4::DeBruto(-12345).ParaTexto(2), s("-1.23"));
    EXPECT_EQ(TDecimal4::DeBruto(-5).ParaTexto(2), s("0.00"));
}

TEST(Decimal4, TextoInvalidoNaoViraNumero)
{
    for (const char* t : {"", "abc", "1.2.3", "12a", "-", ".", "99999999999999999999"}) {
        TDecimal4 d = TDecimal4::DeBruto(7);
        EXPECT_FALSE(TDecimal4::DeTexto(s(t), d)) << t;
        EXPECT_EQ(d.Bruto(), 0) << t;
    }
}

} // namespace
