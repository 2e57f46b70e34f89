// What the national layout cannot carry is refused before anything is signed or sent, each case
// told in Portuguese; a DPS within the layout is not refused. The DPS of each layout, for every
// taker and regime, is what that layout's schema takes.
#include "dfe/nfse/IndOpNacional.h"
#include "dfe/nfse/NFSeNacional.h"

#include "support/Ambiente.h"
#include "support/EmissorNacional.h"
#include "support/XmlFerramentas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

using namespace zvnfs::Nacional;

namespace {

TDps dpsValido()
{
    TDps d;
    d.dhEmi = QDateTime(QDate(2027, 1, 2), QTime(10, 0));
    d.dCompet = d.dhEmi.date();
    d.sSerie = QStringLiteral("1");
    d.iNumero = 12;
    d.sCodMunEmissor = QStringLiteral("3537305");
    d.prest.sDoc = QStringLiteral("11.222.333/0001-81");
    d.sCodTribNac = QStringLiteral("140101");
    d.sDescricao = QStringLiteral("TROCA DE OLEO");
    d.bTomador = true;
    d.toma.sDoc = QStringLiteral("123.456.789-09");
    d.toma.sNome = QStringLiteral("JOSE DA SILVA");
    return d;
}

} // namespace

TEST(NFSeNacionalDps, RecusaOQueOLeiauteNaoLeva)
{
    ASSERT_EQ(Recusa(dpsValido()), QString());
    const struct {
        const char* caso;
        std::function<void(TDps&)> muda;
        const char* aviso;
    } casos[] = {
        {"série com letra", [](TDps& d) { d.sSerie = QStringLiteral("A1"); }, "deve ter de 1 a 5 algarismos"},
        {"série de 6 algarismos", [](TDps& d) { d.sSerie = QStringLiteral("123456"); }, "deve ter de 1 a 5 algarismos"},
        {"sem número", [](TDps& d) { d.iNumero = 0; }, "não cabe no padrão nacional"},
        {"número de 16 algarismos", [](TDps& d) { d.iNumero = 1000000000000000LL; }, "não cabe no padrão nacional"},
        {"CNPJ com letras", [](TDps& d) { d.prest.sDoc = QStringLiteral("12.ABC.345/01DE-35"); }, "CNPJ/CPF da empresa"},
        {"município sem código", [](TDps& d) { d.sCodMunEmissor.clear(); }, "não tem código IBGE"},
        {"código de tributação de 4 algarismos", [](TDps& d) { d.sCodTribNac = QStringLiteral("1401"); }, "deve ter 6 algarismos"},
        {"descrição vazia", [](TDps& d) { d.sDescricao = QStringLiteral("  "); }, "está vazia"},
        {"descrição de 2001 caracteres", [](TDps& d) { d.sDescricao = QString(2001, QLatin1Char('X')); }, "aceita até 2000"},
        {"tomador sem documento", [](TDps& d) { d.toma.sDoc = QStringLiteral("123"); }, "CNPJ/CPF do tomador"},
        {"tomador sem nome", [](TDps& d) { d.toma.sNome.clear(); }, "nome do tomador"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDps d = dpsValido();
        c.muda(d);
        const QString r = Recusa(d);
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.aviso))) << r.toStdString();
    }
    // A taker not named on the note is not checked.
    TDps semTomador = dpsValido();
    semTomador.bTomador = false;
    semTomador.toma = {};
    EXPECT_EQ(Recusa(semTomador), QString());
}

namespace {

// The taker kinds the road writes.
void tomadorDe(TDps& d, const char* tipo)
{
    const QByteArray t(tipo);
    d.toma = {};
    d.toma.sNome = QStringLiteral("CLIENTE");
    d.toma.sLogradouro = QStringLiteral("RUA UM");
    d.toma.sNumero = QStringLiteral("10");
    d.toma.sBairro = QStringLiteral("CENTRO");
    if (t == "cpf" || t == "cnpj" || t == "cnpj com letras") {
        d.toma.sDoc = t == "cpf" ? QStringLiteral("123.456.789-09") : t == "cnpj" ? QStringLiteral("45.678.901/0001-75")
                                                                                   : QStringLiteral("12.ABC.345/01DE-35");
        d.toma.sCodMun = QStringLiteral("3550308");
        d.toma.sCep = QStringLiteral("01504-001");
    } else {
        d.toma.bExterior = true;
        if (t == "exterior com NIF")
            d.toma.sNif = QStringLiteral("123-45-6789");
        else
            d.toma.sCodNaoNif = QStringLiteral("2");
        if (t == "exterior com endereço") {
            d.toma.sCodPais = QStringLiteral("US");
            d.toma.sCepExt = QStringLiteral("10001");
            d.toma.sCidadeExt = QStringLiteral("NEW YORK");
            d.toma.sEstadoExt = QStringLiteral("NY");
        }
    }
}

} // namespace

TEST(NFSeNacionalDps, CadaLeiauteNoSeuEsquema)
{
    TEmissorNacional emissor;
    const struct {
        const char* leiaute;
        bool bIbsCbs;
    } leiautes[] = {{kLeiaute100, false}, {kLeiaute101, true}, {kLeiauteNt009, false}, {kLeiauteNt009, true}, {kLeiaute20261124, false},
                    {kLeiaute20261124, true}};
    const char* leiautes101[] = {kLeiaute101, kLeiauteNt009, kLeiaute20261124};
    const char* tomadores[] = {"cpf", "cnpj", "cnpj com letras", "exterior com NIF", "exterior sem NIF", "exterior com endereço"};
    for (const auto& l : leiautes)
        for (const char* tomador : tomadores)
            for (int regime : {1, 2, 3}) {
                const bool dest = QByteArray(l.leiaute) == kLeiaute20261124;
                const bool nt009 = QByteArray(l.leiaute) == kLeiauteNt009 || dest;
                if (QByteArray(tomador) == "cnpj com letras" && !nt009)
                    continue; // refused before it is written (below)
                SCOPED_TRACE(std::string(l.leiaute) + (l.bIbsCbs ? " IBSCBS " : " ") + tomador + " opSimpNac " + std::to_string(regime));
                TDps d = dpsValido();
                d.sLeiaute = QLatin1String(l.leiaute);
                d.bIbsCbs = l.bIbsCbs;
                d.iOpSimpNac = regime;
                d.pTotTribSN = 6;
                d.pTotTribFed = 13.45;
                d.pTotTribMun = 5;
                d.sNBS = QStringLiteral("116030000");
                d.sCodMunPrestacao = d.sCodMunEmissor;
                tomadorDe(d, tomador);
                ASSERT_EQ(Recusa(d), QString());
                const QByteArray xml = Dps(d);
                EXPECT_EQ(XmllintDiz(xml, emissor.Schema("DPS", l.leiaute)), QString()) << xml.toStdString();
                EXPECT_TRUE(xml.contains(QByteArray("versao=\"") + (QByteArray(l.leiaute) == kLeiaute100 ? "1.00" : "1.01") + "\""));
                // The groups that moved, where each layout places them.
                EXPECT_EQ(xml.contains("<tpEmit>1</tpEmit><finNFSe>0</finNFSe><cLocEmi>"), nt009);
                EXPECT_EQ(xml.contains("<cNBS>116030000</cNBS><xDescServ>"), nt009) << xml.toStdString();
                EXPECT_EQ(xml.contains("<IBSCBS><finNFSe>0</finNFSe>"), l.bIbsCbs && !nt009);
                EXPECT_EQ(xml.contains("<indDest>0</indDest><serv>"), dest) << xml.toStdString();
                EXPECT_EQ(xml.contains("<cIndOp>100301</cIndOp><indDest>0</indDest>"), l.bIbsCbs && !dest);
                EXPECT_EQ(xml.contains("<gIBSCBS>"), l.bIbsCbs && QByteArray(l.leiaute) != kLeiauteNt009);
                // The types of the other layouts of the same version refuse it.
                if (QByteArray(l.leiaute) != kLeiaute100)
                    for (const char* outro : leiautes101)
                        if (QByteArray(outro) != l.leiaute)
                            EXPECT_NE(XmllintDiz(xml, emissor.Schema("DPS", outro)), QString()) << outro;
                // The approximate taxes by regime.
                const char* tot = regime == 3 ? "<totTrib><pTotTribSN>6.00</pTotTribSN></totTrib>"
                                  : regime == 2 ? "<totTrib><indTotTrib>0</indTotTrib></totTrib>"
                                                : "<totTrib><pTotTrib><pTotTribFed>13.45</pTotTribFed><pTotTribEst>0.00</pTotTribEst>"
                                                  "<pTotTribMun>5.00</pTotTribMun></pTotTrib></totTrib>";
                EXPECT_TRUE(xml.contains(tot)) << xml.toStdString();
            }
}

// A registration goes as typed, never read as another: a CNPJ with letters is a CNPJ where the
// layout takes letters and refused, saying so, where it does not; a taker abroad goes with the
// tax number of its country, or is refused naming what is missing.
TEST(NFSeNacionalDps, TomadorComoCadastrado)
{
    const struct {
        const char* caso;
        const char* leiaute;
        std::function<void(TPessoa&)> muda;
        const char* recusa; // empty: written
        const char* escrito;
    } casos[] = {
        {"CNPJ com letras no leiaute que as aceita", kLeiauteNt009, [](TPessoa& p) { p.sDoc = QStringLiteral("ABC45678000146"); }, "",
         "<toma><CNPJ>ABC45678000146</CNPJ>"},
        {"CNPJ com letras no leiaute de algarismos", kLeiaute101, [](TPessoa& p) { p.sDoc = QStringLiteral("ABC45678000146"); },
         "é um CNPJ com letras, e o leiaute 1.01", ""},
        {"CNPJ pontuado com letras", kLeiauteNt009, [](TPessoa& p) { p.sDoc = QStringLiteral("12.abc.345/01de-35"); }, "",
         "<toma><CNPJ>12ABC34501DE35</CNPJ>"},
        {"registro que não é CPF nem CNPJ", kLeiauteNt009, [](TPessoa& p) { p.sDoc = QStringLiteral("ABC4567800014"); },
         "não é válido para a NFS-e nacional", ""},
        {"exterior com NIF", kLeiaute101, [](TPessoa& p) { p.bExterior = true; p.sDoc.clear(); p.sNif = QStringLiteral("DE123456789"); }, "",
         "<toma><NIF>DE123456789</NIF><xNome>JOSE DA SILVA</xNome>"},
        {"exterior sem NIF", kLeiauteNt009, [](TPessoa& p) { p.bExterior = true; p.sDoc.clear(); }, "não tem o NIF", ""},
        {"exterior com país que não é código", kLeiauteNt009,
         [](TPessoa& p) { p.bExterior = true; p.sNif = QStringLiteral("1"); p.sCodPais = QStringLiteral("2496"); }, "não é um código de duas letras", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDps d = dpsValido();
        d.sLeiaute = QLatin1String(c.leiaute);
        c.muda(d.toma);
        const QString r = Recusa(d);
        if (*c.recusa) {
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << r.toStdString();
            continue;
        }
        ASSERT_EQ(r, QString());
        const QByteArray xml = Dps(d);
        EXPECT_TRUE(xml.contains(c.escrito)) << xml.toStdString();
        EXPECT_FALSE(xml.contains("<toma><CPF>")) << xml.toStdString();
    }
}

// A control character typed or pasted into the taker's register never reaches the document: it
// goes as a blank, and the DPS stays XML.
TEST(NFSeNacionalDps, CaractereDeControleViraEspaco)
{
    TEmissorNacional emissor;
    TDps d = dpsValido();
    d.sLeiaute = QLatin1String(kLeiauteNt009);
    d.toma.sNome = QStringLiteral("JOSE\x01" "DA\tSILVA\x1b");
    d.toma.sLogradouro = QStringLiteral("RUA\x02UM");
    d.toma.sNumero = QStringLiteral("10");
    d.toma.sCodMun = QStringLiteral("3550308");
    d.toma.sCep = QStringLiteral("01504001");
    d.sDescricao = QStringLiteral("TROCA\x0b" "DE OLEO");
    d.sCodMunPrestacao = d.sCodMunEmissor;
    const QByteArray xml = Dps(d);
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd())
        leitor.readNext();
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString() << "\n" << xml.toStdString();
    EXPECT_EQ(XmllintDiz(xml, emissor.Schema("DPS", kLeiauteNt009)), QString()) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<xNome>JOSE DA SILVA</xNome>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<xLgr>RUA UM</xLgr>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<xDescServ>TROCA DE OLEO</xDescServ>")) << xml.toStdString();
}

// The official package of a layout, put in a folder, replaces the shipped types of that layout
// for the emitter's check: here a package whose CNPJ takes digits only refuses what the shipped
// one takes.
TEST(NFSeNacionalDps, PacoteDaPastaSubstituiOEmbarcado)
{
    TEmissorNacional emissor;
    TDps d = dpsValido();
    d.sLeiaute = QLatin1String(kLeiauteNt009);
    d.sCodMunPrestacao = d.sCodMunEmissor;
    d.toma.sDoc = QStringLiteral("12ABC34501DE35");
    const QByteArray xml = Dps(d);
    ASSERT_EQ(XmllintDiz(xml, emissor.Schema("DPS", kLeiauteNt009)), QString()) << xml.toStdString();
    QTemporaryDir pasta;
    const QString origem = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-nacional/v1.01-nt009/");
    for (const char* arquivo : {"tiposComplexos_v1.01.xsd", "tiposSimples_v1.01.xsd", "xmldsig-core-schema.xsd"}) {
        QFile f(origem + QLatin1String(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray texto = f.readAll();
        texto.replace("<xs:pattern value=\"[0-9A-Z]{14}\"/>", "<xs:pattern value=\"[0-9]{14}\"/>");
        QFile copia(pasta.filePath(QLatin1String(arquivo)));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write(texto);
    }
    emissor.Pacote(kLeiauteNt009, pasta.path());
    EXPECT_TRUE(XmllintDiz(xml, emissor.Schema("DPS", kLeiauteNt009)).contains(QStringLiteral("CNPJ")));
    EXPECT_FALSE(XmllintDiz(xml, emissor.Schema("DPS", kLeiaute101)).isEmpty()); // 1.01 never took letters
}

// A garage's DPS against the types published for 2026-11-24 (and, where the case reaches them,
// the other layouts): the deduction of its base where each layout places it, a taker the note
// does not name, the series the mended pattern takes, and the identifiers and keys of a shop
// whose CNPJ has letters.
TEST(NFSeNacionalDps, OficinaNosTiposPublicados)
{
    TEmissorNacional emissor;
    const auto chaveDe = [](const char* cnpj) {
        const QString k49 = QStringLiteral("3537305") + QStringLiteral("22") + QLatin1String(cnpj) + QStringLiteral("0000000000001")
                            + QStringLiteral("2701") + QStringLiteral("100000001");
        return k49 + DigitoChave(k49);
    };
    const QString chaveComLetras = chaveDe("ABC45678000146");
    const struct {
        const char* caso;
        const char* leiaute;
        std::function<void(TDps&)> muda;
        const char* recusa;  // empty: written and valid in its layout
        const char* escrito; // what the DPS then carries
        const char* naoEscrito;
    } casos[] = {
        {"dedução no leiaute 1.00", kLeiaute100, [](TDps& d) { d.iDeducaoCentavos = 4000; }, "", "<vDedRed><vDR>40.00</vDR></vDedRed>", "<vAjusteBC>"},
        {"dedução no leiaute 1.01", kLeiaute101, [](TDps& d) { d.iDeducaoCentavos = 4000; }, "", "<vDedRed><vDR>40.00</vDR></vDedRed>", "<vAjusteBC>"},
        {"dedução no leiaute da NT 009", kLeiauteNt009, [](TDps& d) { d.iDeducaoCentavos = 4000; }, "",
         "<vAjusteBC><vAjusteBCISSQN>40.00</vAjusteBCISSQN></vAjusteBC>", "<vDedRed>"},
        {"dedução e desconto no pacote de 24/11", kLeiaute20261124,
         [](TDps& d) {
             d.iDeducaoCentavos = 4000;
             d.iDescIncondCentavos = 10000;
         },
         "", "<vDescCondIncond><vDescIncond>100.00</vDescIncond></vDescCondIncond><vAjusteBC><vAjusteBCISSQN>40.00</vAjusteBCISSQN></vAjusteBC><trib>",
         "<vDedRed>"},
        {"tomador sem nome no pacote de 24/11", kLeiaute20261124, [](TDps& d) { d.toma.sNome.clear(); }, "", "<toma><CPF>12345678909</CPF><end>",
         "<xNome>"},
        {"tomador sem nome antes dele", kLeiauteNt009, [](TDps& d) { d.toma.sNome.clear(); }, "nome do tomador", "", ""},
        {"série 89999", kLeiaute20261124, [](TDps& d) { d.sSerie = QStringLiteral("89999"); }, "", "<serie>89999</serie>", ""},
        {"série 90000", kLeiaute20261124, [](TDps& d) { d.sSerie = QStringLiteral("90000"); }, "de 0 a 89999", "", ""},
        {"série 900 de 3 algarismos", kLeiaute20261124, [](TDps& d) { d.sSerie = QStringLiteral("900"); }, "", "<serie>900</serie>", ""},
        {"série 90000 no leiaute de 09/02", kLeiaute101, [](TDps& d) { d.sSerie = QStringLiteral("90000"); }, "", "<serie>90000</serie>", ""},
        {"empresa de CNPJ com letras", kLeiaute20261124, [](TDps& d) { d.prest.sDoc = QStringLiteral("12.ABC.345/01DE-35"); }, "",
         "<infDPS Id=\"DPS3537305212ABC34501DE3500001000000000000012\">", ""},
        {"substituta de nota de chave com letras", kLeiaute20261124,
         [&chaveComLetras](TDps& d) {
             d.prest.sDoc = QStringLiteral("ABC45678000146");
             d.sChaveSubstituida = chaveComLetras;
             d.sCodMotivoSubst = QStringLiteral("99");
             d.sMotivoSubst = QStringLiteral("VALOR DO SERVICO ERRADO");
         },
         "", "<chSubstda>353730522ABC45678000146", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDps d = dpsValido();
        d.sLeiaute = QLatin1String(c.leiaute);
        d.bIbsCbs = QByteArray(c.leiaute) != kLeiaute100;
        d.sNBS = QStringLiteral("116030000");
        d.sCodMunPrestacao = d.sCodMunEmissor;
        tomadorDe(d, "cpf");
        d.toma.sNome = QStringLiteral("JOSE DA SILVA");
        c.muda(d);
        const QString r = Recusa(d);
        const QByteArray xml = Dps(d);
        if (*c.recusa) {
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << r.toStdString();
            // What the program refuses, the published types refuse too.
            if (QByteArray(c.leiaute) == kLeiaute20261124)
                EXPECT_NE(XmllintDiz(xml, emissor.Schema("DPS", c.leiaute)), QString()) << xml.toStdString();
            continue;
        }
        ASSERT_EQ(r, QString());
        EXPECT_EQ(XmllintDiz(xml, emissor.Schema("DPS", c.leiaute)), QString()) << xml.toStdString();
        EXPECT_TRUE(xml.contains(c.escrito)) << xml.toStdString();
        if (*c.naoEscrito)
            EXPECT_FALSE(xml.contains(c.naoEscrito)) << xml.toStdString();
    }
    // The key of such a shop is read back with its CNPJ, its check digit counted with the letters'
    // values; one whose digit does not match is not valid.
    const TChave k = LeChave(QStringLiteral("NFS") + chaveComLetras);
    EXPECT_TRUE(k.bValida);
    EXPECT_EQ(k.sDoc, QStringLiteral("ABC45678000146"));
    EXPECT_EQ(k.sNumero, QStringLiteral("0000000000001"));
    QString outra = chaveComLetras;
    outra[49] = QLatin1Char(outra[49] == QLatin1Char('0') ? '1' : '0');
    EXPECT_FALSE(LeChave(outra).bValida);
    // The published key type takes its fourteen letters or digits at places 7 to 20 (the NF-e key's
    // places), not at 10 to 23 where the note's key and its Id carry the CNPJ: a key whose CNPJ has
    // a letter in its last branch places is refused by those types, as the emitter reads them.
    TDps d = dpsValido();
    d.sLeiaute = QLatin1String(kLeiaute20261124);
    d.sCodMunPrestacao = d.sCodMunEmissor;
    d.prest.sDoc = QStringLiteral("12ABC34501DE35");
    d.sChaveSubstituida = chaveDe("12ABC34501DE35");
    d.sCodMotivoSubst = QStringLiteral("99");
    d.sMotivoSubst = QStringLiteral("VALOR DO SERVICO ERRADO");
    EXPECT_TRUE(XmllintDiz(Dps(d), emissor.Schema("DPS", kLeiaute20261124)).contains(QStringLiteral("chSubstda")));
}

// The event request's author is the shop's registration as kept, never cut to its digits: where
// the event's layout cannot carry it, the request is refused saying so.
TEST(NFSeNacionalDps, AutorDoEventoComoCadastrado)
{
    const struct {
        const char* doc;
        const char* chave;
        const char* recusa;
        const char* escrito;
    } casos[] = {
        {"11.222.333/0001-81", "35373052211222333000181000000000000127011000000019", "", "<CNPJAutor>11222333000181</CNPJAutor>"},
        {"123.456.789-09", "35373052100012345678909000000000000127011000000019", "", "<CPFAutor>12345678909</CPFAutor>"},
        {"ABC45678000146", "35373052211222333000181000000000000127011000000019", "é um CNPJ com letras, e o leiaute 1.00 do pedido", ""},
        {"12.ABC.345/01DE-35", "35373052212ABC34501DE35000000000000127011000000019", "é um CNPJ com letras, e o leiaute 1.00 do pedido", ""},
        {"11222333000181", "35373052212ABC34501DE35000000000000127011000000019", "tem letras", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.doc);
        TPedidoEvento p;
        p.dhEvento = QDateTime(QDate(2027, 1, 2), QTime(10, 0));
        p.sDocAutor = QString::fromUtf8(c.doc);
        p.sChave = QLatin1String(c.chave);
        p.sCodMotivo = QStringLiteral("1");
        p.sMotivo = QStringLiteral("ERRO NA EMISSAO DA NOTA");
        const QString r = RecusaEvento(p);
        if (*c.recusa) {
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << r.toStdString();
            continue;
        }
        EXPECT_EQ(r, QString());
        EXPECT_TRUE(PedidoEvento(p).contains(c.escrito)) << PedidoEvento(p).toStdString();
    }
}

// The operation indicators: the shipped table is Anexo VII's NFS-e rows (the reference data's
// copy); the installation's IndOpNFSe.csv replaces it, read by its header; a garage's repair item
// is offered the codes the correlation rows give it where the table has them, and 100301.
TEST(NFSeNacionalDps, TabelaDeIndicadoresDeOperacao)
{
    TTesteInstalacao inst;
    QFile anexo(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-nacional/cindop_anexo-vii_v1-03-00-nt009_nfse.csv"));
    ASSERT_TRUE(anexo.open(QIODevice::ReadOnly));
    QStringList doAnexo;
    anexo.readLine();
    while (!anexo.atEnd())
        doAnexo << QString::fromUtf8(anexo.readLine()).section(QLatin1Char(';'), 0, 0);
    EXPECT_EQ(TabelaIndOp(), doAnexo);
    // Every indicator the program writes by default is in it.
    EXPECT_TRUE(doAnexo.contains(TIbsCbs().sIndOp));
    const struct {
        const char* item;
        QStringList codigos;
    } itens[] = {{"14.01", {"050101", "050102", "100301"}}, {"17.01", {"100301"}}, {"", {"100301"}}};
    for (const auto& i : itens) {
        SCOPED_TRACE(i.item);
        QStringList codigos;
        for (const TIndOp& o : IndicadoresDoItem(QLatin1String(i.item)))
            codigos << o.sCodigo;
        EXPECT_EQ(codigos, i.codigos);
    }
    EXPECT_TRUE(IndicadoresDoItem(QStringLiteral("14.01")).first().sLocal.contains(QStringLiteral("Estabelecimento do fornecedor")));
    // The installation's table, its code column named by the header wherever it stands.
    inst.Escreve(QLatin1String(kArquivoIndOp), "Local;Tipo;Código;Outro\n\"Tomador\";\"Serviço\";\"020101\";123456\nPrestador;Bem;100301;654321\n");
    EXPECT_EQ(TabelaIndOp(), (QStringList{QStringLiteral("020101"), QStringLiteral("100301")}));
    EXPECT_NE(RecusaIndOp(QStringLiteral("050101")), QString());
    EXPECT_EQ(RecusaIndOp(QStringLiteral("020101")), QString());
    // The NBS as the official table prints it, and the code of zeros no service has.
    EXPECT_EQ(Nbs(QStringLiteral("1.1403.10.00")), QStringLiteral("114031000"));
    EXPECT_EQ(RecusaNbs(QStringLiteral("1.1403.10.00")), QString());
    EXPECT_NE(RecusaNbs(QStringLiteral("000000000")), QString());
    EXPECT_NE(RecusaNbs(QStringLiteral("1.1403.1000")), QString());
}
