// The Bematech and Daruma drivers as the cash documents reach them (the thermal hook set at
// start): a bleed receipt's bytes as a raw network printer on 127.0.0.1 receives them, and as the
// spool file a network path gets; a printer that does not answer is told and the receipt prints
// again; the spool files never take each other's name.
#include "cash/AbreCaixa.h"
#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"
#include "devices/ConfigsBematech.h"
#include "cash/FechaCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/Sangria.h"
#include "devices/SpoolImpressao.h"
#include "cash/Suprimento.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "ui/PrintGNRDialog.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include <QTcpServer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class TFixtureTermicas : public ::testing::Test {
protected:
    TTesteBanco b;
    TRotinasRecibo rotinas;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        ImpressoraBematech::EsperaNovaTentativa = 0;
        ImpressaoCaixa::LigaTermicas();
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa();
        TReciboSangria r;
        r.sCaixa = s("CAIXA 1");
        r.iDinheiro = TCentavos::DeCentavos(15000);
        r.iCartao = TCentavos::DeCentavos(8000);
        r.iCheque = TCentavos::DeCentavos(4550);
        r.sObs = s("Retirada para depósito");
        r.dataHora = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        rotinas.blocos48 = [r] { return TSangria::BlocosRecibo(r); };
        rotinas.blocosDaruma = [r] { return TSangria::BlocosDaruma(r); };
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressoraBematech::EsperaNovaTentativa = 1000;
        ImpressaoCaixa::DefineTermica({});
    }
    // A Bematech configuration on that port; its key.
    int Bematech(const QString& sPorta, int iPulaLinhas = 3)
    {
        TCfgImpMp cfg;
        cfg.sNome = s("CAIXA ") + QString::number(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_IMP_MP")).toInt() + 1);
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = iPulaLinhas;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        return cfg.iCod;
    }
    bool Imprime(const QString& sModelo, int iCfg = -1, int iCopias = 1)
    {
        DefineImpressaoCaixa(b, s("SANGRIA DE CAIXA"), s("IMP"), sModelo, iCopias, iCfg);
        return ImpressaoCaixa::Imprime(*b.dm, s("SANGRIA DE CAIXA"), s("Deseja imprimir a SANGRIA?"), rotinas);
    }
    // The spool folder of a network path "<instalacao>\\fila": made, and its files.
    QString Fila()
    {
        EXPECT_TRUE(QDir().mkpath(b.inst.Caminho(s("fila/Imprimir"))));
        return QDir::toNativeSeparators(b.inst.Pasta()) + s("\\\\fila");
    }
    QStringList Spool() { return QDir(b.inst.Caminho(s("fila/Imprimir"))).entryList(QDir::Files | QDir::Hidden); }
    QByteArray LeSpool(const QString& sNome)
    {
        QFile f(b.inst.Caminho(s("fila/Imprimir/") + sNome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

} // namespace

// Both drivers on a raw network printer: initialise, paper width, the blocks, the feeds of the
// configuration plus one, and the cut; each copy a document of its own.
TEST_F(TFixtureTermicas, ReciboPelaRedeBrutaTemOsBytesGuardados)
{
    {
        TImpressoraRede impressora(2);
        ASSERT_TRUE(Imprime(s("BEMATECH"), Bematech(impressora.Caminho()), 2));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 2);
        EXPECT_EQ(docs.at(0), docs.at(1));
        ComparaGoldenCaixa(docs.at(0), s("termicas"), s("sangria_bematech.bin"));
    }
    {
        TImpressoraRede impressora;
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        ASSERT_TRUE(Imprime(s("DARUMA")));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("termicas"), s("sangria_daruma.bin"));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// Each kind of cash receipt on both drivers, as a raw network printer receives it: the opening,
// the supply and the closing (whose Daruma lines differ from its Bematech ones).
TEST_F(TFixtureTermicas, CadaReciboDoCaixaNasDuasImpressorasTemOsBytesGuardados)
{
    const QDateTime quando(QDate(2024, 3, 5), QTime(18, 1, 2));
    TReciboAbertura abertura;
    abertura.sCaixa = s("CAIXA BALCÃO");
    abertura.iDinheiro = TCentavos::DeCentavos(20000);
    abertura.iCartao = TCentavos::DeCentavos(0);
    abertura.iCheque = TCentavos::DeCentavos(3550);
    abertura.dataHora = quando;
    TReciboSuprimento suprimento;
    suprimento.sCaixa = s("CAIXA BALCÃO");
    suprimento.iValor = TCentavos::DeCentavos(12345);
    suprimento.sObs = s("Troco para o sábado");
    suprimento.dataHora = quando;
    TReciboFechamento fechamento;
    fechamento.sCaixa = s("CAIXA BALCÃO");
    fechamento.dataAbertura = QDate(2024, 3, 5);
    fechamento.dataFechamento = QDate(2024, 3, 6);
    fechamento.emissao = quando;
    fechamento.sContagem = {s("215,00"), s("160,00"), s("80,00"), s("70,00")};
    fechamento.iEsperado = {TCentavos::DeCentavos(22500), TCentavos::DeCentavos(16000), TCentavos::DeCentavos(8000),
                            TCentavos::DeCentavos(7000)};
    fechamento.sDiferenca = {s("0,00"), s("0,00"), s("0,00"), s("0,00")};
    fechamento.sAjuste = {s("10,00"), s("0,00"), s("0,00"), s("0,00")};
    fechamento.sObs = s("Conferido pelo gerente");
    struct TCaso {
        const char* documento;
        const char* arquivo;
        std::function<QStringList(bool bDaruma)> blocos;
    };
    const TCaso casos[] = {
        {"ABERTURA DE CAIXA", "abertura", [&](bool) { return TAbreCaixa::BlocosRecibo(abertura); }},
        {"SUPRIMENTO DE CAIXA", "suprimento", [&](bool) { return TSuprimento::BlocosRecibo(suprimento); }},
        {"FECHAMENTO DE CAIXA", "fechamento", [&](bool bDaruma) { return TFechaCaixa::BlocosRecibo(fechamento, bDaruma); }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.documento);
        TRotinasRecibo r;
        r.blocos48 = [&] { return c.blocos(false); };
        r.blocosDaruma = [&] { return c.blocos(true); };
        {
            TImpressoraRede impressora;
            DefineImpressaoCaixa(b, s(c.documento), s("IMP"), s("BEMATECH"), 1, Bematech(impressora.Caminho()));
            ASSERT_TRUE(ImpressaoCaixa::Imprime(*b.dm, s(c.documento), QString(), r));
            const QList<QByteArray> docs = impressora.Documentos();
            ASSERT_EQ(docs.size(), 1);
            ComparaGoldenCaixa(docs.at(0), s("termicas"), s(c.arquivo) + s("_bematech.bin"));
        }
        {
            TImpressoraRede impressora;
            b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
            DefineImpressaoCaixa(b, s(c.documento), s("IMP"), s("DARUMA"), 1);
            ASSERT_TRUE(ImpressaoCaixa::Imprime(*b.dm, s(c.documento), QString(), r));
            const QList<QByteArray> docs = impressora.Documentos();
            ASSERT_EQ(docs.size(), 1);
            ComparaGoldenCaixa(docs.at(0), s("termicas"), s(c.arquivo) + s("_daruma.bin"));
        }
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// A network path: nothing is sent to a printer; each receipt is one file of CR LF lines in the
// folder Imprimir, named by its moment and a counter, with no temporary file left behind.
TEST_F(TFixtureTermicas, ReciboEmRedeVaiParaAPastaImprimir)
{
    const QString fila = Fila();
    ASSERT_TRUE(Imprime(s("BEMATECH"), Bematech(fila), 2));
    QStringList arquivos = Spool();
    ASSERT_EQ(arquivos.size(), 2) << arquivos.join(s(",")).toStdString();
    for (const QString& a : arquivos) {
        EXPECT_TRUE(QRegularExpression(s("^[0-9]{17}-[0-9]{4}\\.txt$")).match(a).hasMatch()) << a.toStdString();
        ComparaGoldenCaixa(LeSpool(a), s("termicas"), s("sangria_bematech_rede.txt"));
        QFile::remove(b.inst.Caminho(s("fila/Imprimir/") + a));
    }

    b.inst.Escreve(s("DarumaRede.ini"), fila.toLatin1() + "\r\n");
    ASSERT_TRUE(Imprime(s("DARUMA")));
    arquivos = Spool();
    ASSERT_EQ(arquivos.size(), 1);
    ComparaGoldenCaixa(LeSpool(arquivos.at(0)), s("termicas"), s("sangria_daruma_rede.txt"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// A printer that is off, a spool folder that is not there, a configuration that is gone: the
// receipt is not printed, the user is told why, and once the printer answers it prints again.
TEST_F(TFixtureTermicas, ImpressoraQueNaoRespondeEAvisadaEImprimeDeNovo)
{
    const int iDesligada = Bematech(ImpressoraDesligada());
    EXPECT_FALSE(Imprime(s("BEMATECH"), iDesligada));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
    EXPECT_TRUE(b.msg.ditas.at(0).texto.startsWith(QString::fromUtf8(ImpressoraBematech::kFalha)));
    EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(s("não está acessível"))) << b.msg.ditas.at(0).texto.toStdString();

    b.msg.ditas.clear();
    b.inst.Escreve(s("DarumaFramework.ini"), ImpressoraDesligada().toLatin1());
    EXPECT_FALSE(Imprime(s("DARUMA")));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.startsWith(s("Não foi possível se comunicar com a impressora DARUMA.")));

    b.msg.ditas.clear();
    EXPECT_FALSE(Imprime(s("BEMATECH"), Bematech(QDir::toNativeSeparators(b.inst.Pasta()) + s("\\\\semfila"))));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(s("não está acessível"))) << b.msg.ditas.at(0).texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(b.inst.Caminho(s("semfila"))));

    b.msg.ditas.clear();
    EXPECT_FALSE(Imprime(s("BEMATECH"), 999));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.startsWith(s("A configuração de impressora: BEMATECH")));

    // The same receipt, once the printers answer.
    b.msg.ditas.clear();
    TImpressoraRede impressora(2);
    b.Sql(s("UPDATE TAB_CFG_IMP_MP SET CM_POR_TA = ? WHERE CM_COD_CFG_IMP_MP = ?"), {impressora.Caminho(), iDesligada});
    b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1());
    EXPECT_TRUE(Imprime(s("BEMATECH"), iDesligada));
    EXPECT_TRUE(Imprime(s("DARUMA")));
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs.at(0), GoldenCaixa(s("termicas"), s("sangria_bematech.bin")));
    EXPECT_EQ(docs.at(1), GoldenCaixa(s("termicas"), s("sangria_daruma.bin")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// What a text block adds to a spool document: Bematech keeps only lines ended by a line feed,
// Daruma also a last line that is not blank; the cut block is three empty lines and its mark.
TEST(SpoolImpressao, LinhasDeUmBloco)
{
    struct Caso {
        const char* bloco;
        bool bResto;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"A\nB\n", false, {s("A"), s("B")}},
        {"A\nB", false, {s("A")}},
        {"A\nB", true, {s("A"), s("B")}},
        {"A\n   ", true, {s("A")}},
        {"A\r\n\nB\n", false, {s("A"), s(""), s("B")}},
        {"\n\n\n<gui></gui>", true, {s(""), s(""), s(""), s("<gui></gui>")}},
        {"", true, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SpoolImpressao::Linhas(s(c.bloco), c.bResto), c.linhas) << c.bloco;
}

// The names are zero-padded with milliseconds and a counter: the two moments whose unpadded
// digits run together (11 January and 1 November) and two receipts of the same instant all get
// names of their own, and both receipts are kept.
TEST(SpoolImpressao, NomesNuncaSeRepetem)
{
    const QTime hora(9, 7, 3, 4);
    EXPECT_EQ(SpoolImpressao::NomeArquivo(QDateTime(QDate(2017, 3, 5), hora), 7), s("20170305090703004-0007.txt"));
    EXPECT_NE(SpoolImpressao::NomeArquivo(QDateTime(QDate(2017, 1, 11), hora), 0),
              SpoolImpressao::NomeArquivo(QDateTime(QDate(2017, 11, 1), hora), 0));

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(s("Imprimir")));
    const QDateTime agora(QDate(2017, 3, 5), hora);
    const QString a = SpoolImpressao::Grava(dir.path(), {s("PRIMEIRO"), s("ÇÃO")}, agora);
    const QString c = SpoolImpressao::Grava(dir.path(), {s("SEGUNDO")}, agora);
    EXPECT_NE(a, c);
    EXPECT_EQ(QDir(dir.path() + s("/Imprimir")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QFile fa(a), fc(c);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fc.open(QIODevice::ReadOnly));
    EXPECT_EQ(fa.readAll(), QByteArray("PRIMEIRO\r\n\xc7\xc3O\r\n"));
    EXPECT_EQ(fc.readAll(), QByteArray("SEGUNDO\r\n"));

    EXPECT_EQ(SpoolImpressao::Pasta(s("\\\\SERVIDOR\\fila\\")), s("/SERVIDOR/fila"));
    EXPECT_THROW(SpoolImpressao::Grava(dir.path() + s("/falta"), {s("X")}), TErroImpressora);
}

// A port with two backslashes anywhere is a network path; the usual ports are not. The Daruma
// network folder is DarumaRede.ini's text without its line break; a driver closed with nothing or
// only blanks writes no file.
TEST(ImpressorasTermicas, ModoDeRede)
{
    struct Caso {
        const char* porta;
        bool bRede;
    };
    for (const Caso& c : {Caso{"\\\\CAIXA1\\BEMATECH", true}, Caso{"C:\\fila\\\\x", true}, Caso{"COM1", false},
                          Caso{"USB", false}, Caso{"tcp://127.0.0.1:9100", false}}) {
        TFrmComunicImpressorasMP mp;
        mp.sPorta = s(c.porta);
        EXPECT_EQ(mp.EmRede(), c.bRede) << c.porta;
    }

    TTesteInstalacao inst;
    ASSERT_TRUE(QDir().mkpath(inst.Caminho(s("fila/Imprimir"))));
    const QString fila = QDir::toNativeSeparators(inst.Pasta()) + s("\\\\fila");
    inst.Escreve(s("DarumaRede.ini"), fila.toLatin1() + "\r\n");
    for (const char* texto : {"", "  \n \n"}) {
        TFrmComunicaDaruma d;
        EXPECT_TRUE(d.bEmRede);
        EXPECT_EQ(d.sCaminhoRede, fila);
        EXPECT_TRUE(d.ComunicacaoOK());
        if (*texto)
            EXPECT_TRUE(d.ImprimeTexto(s(texto)));
        d.Fecha();
        EXPECT_TRUE(d.ArquivoSpool().isEmpty());
    }
    EXPECT_TRUE(QDir(inst.Caminho(s("fila/Imprimir"))).isEmpty());
}

// Barcodes on an open port: symbology 0 prints nothing and fails, a code the symbology cannot
// hold fails, CODE128 goes out with its height, width, text position, font and margin.
TEST(ImpressorasTermicas, CodigoDeBarras)
{
    TImpressoraRede impressora;
    TFrmComunicImpressorasMP mp;
    TCfgImpMp cfg;
    cfg.sPorta = impressora.Caminho();
    cfg.iAltura = 80;
    cfg.iMargem = 5;
    mp.DefineConfiguracao(cfg);
    ASSERT_TRUE(mp.AbreComunicacao()) << mp.Erro().toStdString();
    EXPECT_FALSE(mp.ImprimeBarrasReco(s("123")));
    mp.iModeloBarra = 5; // EAN13 takes 12 or 13 digits
    EXPECT_FALSE(mp.ImprimeBarrasReco(s("123456789")));
    mp.iModeloBarra = 2;
    EXPECT_TRUE(mp.ImprimeBarrasReco(s("123456789")));
    mp.Guilhotina(0);
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.at(0), QByteArray("\x1b\x40\x1d\x57\x40\x02"
                                     "\x1d\x68\x50\x1d\x77\x03\x1d\x48\x02\x1d\x66\x00\x1d\x4c\x05\x00"
                                     "\x1d\x6b\x49\x0b{B123456789\x1d\x4c\x00\x00\x0a"
                                     "\x0a\x1d\x56\x00",
                                     46));
}

// A picture: on the printer as a raster of its dark dots; in network mode as an image line, the
// folder of CaminhoQrCode.ini in place of the file's own when that file is there.
TEST(ImpressorasTermicas, Imagem)
{
    TTesteInstalacao inst;
    QImage img(10, 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < 3; ++x)
        img.setPixel(x, 0, qRgb(0, 0, 0));
    img.setPixel(9, 0, qRgb(20, 20, 20));
    const QString arquivo = inst.Caminho(s("logo.png"));
    ASSERT_TRUE(img.save(arquivo));

    TImpressoraRede impressora;
    {
        TFrmComunicImpressorasMP mp;
        TCfgImpMp cfg;
        cfg.sPorta = impressora.Caminho();
        mp.DefineConfiguracao(cfg);
        ASSERT_TRUE(mp.AbreComunicacao());
        mp.ImprimirBitmap(inst.Caminho(s("falta.png")));
        EXPECT_NE(mp.iRetorno, 1);
        mp.ImprimirBitmap(arquivo);
        EXPECT_EQ(mp.iRetorno, 1) << mp.Erro().toStdString();
    }
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs.at(0).endsWith(QByteArray("\x1d\x76\x30\x00\x02\x00\x01\x00\xe0\x40", 10)));

    TFrmComunicImpressorasMP rede;
    rede.sPorta = s("\\\\CAIXA1\\BEMATECH");
    rede.ImprimirBitmap(arquivo);
    inst.Escreve(s("CaminhoQrCode.ini"), "\\\\SRV\\qr \r\n");
    rede.ImprimirBitmap(arquivo);
    EXPECT_EQ(rede.Memo1, (QStringList{s("<img>") + arquivo + s("</img>"), s("<img>\\\\SRV\\qr\\logo.png</img>")}));
}
