// The order's report with its air-conditioning data and its photos, read back from the PDFs: the
// air-conditioning box in place of the remarks where a layout has it, the photo page with a band
// per photo when asked for (always on the insurer's copy, never on the internal and reduced
// ones), photos decoded in memory, an unreadable photo left out with a notice, and the photo
// database out of reach told once while the print still comes out.
#include "BaseOs.h"

#include "orders/FotosOs.h"
#include "orders/FrmDMImpOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using BaseOs::Executa;

namespace {

// This is the order's key. The order's own number is 4321, so a title that reads 4321 proves the
// print shows CM_NUM_OS and not the key. The key plus one stands for another order, used only to
// own a photo that must stay out.
constexpr int kOsFotoAr = 5201;

// Every test gets a new fixture object, and SetUp leaves the order without an air-conditioning row
// and without photos. A test adds what it needs through arCondicionado() and fotos(), then prints
// and reads back through imprime().
class ImpressaoFotosAr : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA) VALUES (5202, 'MARIA DAS DORES', 'F')"));
        // LEMBRAR DA CORREIA is the marker for the printed remarks: the tests look for it to tell
        // whether the remarks or the air-conditioning box came out.
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_DAT_ENT, "
                     "CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_OBS_IMP) VALUES (?, 'OS', 4321, "
                     "'EM ABERTO', 5202, 'MARIA DAS DORES', 'CIVIC', '2026-05-02', 0, 80, 0, 0, 0, 80, 'LEMBRAR DA CORREIA')"),
                {kOsFotoAr});
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, "
                     "CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN) VALUES (1, ?, 4321, 'OS', 1, 'SV01', "
                     "'RECARGA DE GAS', 'AR', 1, 80, 80, -1)"),
                {kOsFotoAr});
    }
    // The row mixes taken and missing measurements: humidity is an empty string, hot-air
    // temperature and cylinder are NULL. Both forms of "missing" must drop the caption, so keep at
    // least one of each when changing the values.
    void arCondicionado()
    {
        Executa(b, s("INSERT INTO TAB_CAD_AR (CM_COD_AR, CM_COD_OS, CM_RPM_BAX, CM_PALT_BAX, CM_PBAX_BAX, CM_TDIF_BAX, "
                     "CM_TAMB_BAX, CM_UMI_AMB, CM_TEM_AR, CM_QTD_GAS, CM_CIL_NR, CM_MAN_FOL) VALUES (1, ?, '850', '180', "
                     "'35', '7', '29', '', NULL, 450, NULL, 12)"),
                {kOsFotoAr});
    }
    // The check here is EXPECT and not ASSERT because a fatal assertion can only be used in a
    // function that returns void, and this one returns the path.
    QString jpg(const char* nome, int largura, Qt::GlobalColor cor)
    {
        const QString caminho = pasta.filePath(s(nome));
        QImage img(largura, 90, QImage::Format_RGB32);
        img.fill(cor);
        EXPECT_TRUE(img.save(caminho, "JPG"));
        return caminho;
    }
    void fotos()
    {
        // The order of insertion matters: the page test expects PAINEL COM LUZ ACESA before
        // COMPRESSOR.
        TFotosOs f(*b.dm, kOsFotoAr);
        ASSERT_TRUE(f.Conecta());
        ASSERT_GT(f.Adiciona(s("PAINEL COM LUZ ACESA"), jpg("a.jpg", 160, Qt::red)), 0);
        ASSERT_GT(f.Adiciona(s("COMPRESSOR"), jpg("b.jpg", 120, Qt::blue)), 0);
        // A photo under the neighbouring key, which shows up in the text if the print ever stops
        // filtering by order.
        TFotosOs outra(*b.dm, kOsFotoAr + 1);
        ASSERT_GT(outra.Adiciona(s("FOTO DE OUTRA OS"), jpg("c.jpg", 100, Qt::green)), 0);
    }
    struct TSaida {
        QStringList paginas;
        // Counts the images of the whole PDF, whatever they belong to, so it is meaningful only as
        // a difference between two prints of the same layout.
        int imagens = 0;
        QString texto() const { return paginas.join(QString()); }
    };
    // Pass a module to inspect its state after the print; without one a local module is used and
    // is gone on return. The result is read into memory before returning, so a later print to the
    // same file name does not disturb it.
    TSaida imprime(ImpOS tipo, bool bComFotos, bool bDesc = false, bool bCanhoto = false, TFrmDMImpOS* modulo = nullptr)
    {
        TFrmDMImpOS local(*b.dm);
        TFrmDMImpOS& m = modulo ? *modulo : local;
        m.iCodOS = kOsFotoAr;
        m.TipoImpressao = tipo;
        m.bComFotos = bComFotos;
        m.bPercDesconto = bDesc;
        m.bDeclaracao = bCanhoto;
        // The remarks are requested on every print, so when they are missing the cause is the
        // layout or the box, not the option.
        m.bImpObs = true;
        m.sTituloProfTip = s("TIPO SV");
        const QString arq = pasta.filePath(s("Os_%1_%2_%3_%4.pdf").arg(int(tipo)).arg(bComFotos).arg(bDesc).arg(bCanhoto));
        // Removing the file first keeps a failed print from being read back as the result of an
        // earlier one with the same options.
        QFile::remove(arq);
        EXPECT_TRUE(m.GerarPDF(arq)) << m.Erro().toStdString();
        return {Pdf::Paginas(arq), Pdf::Imagens(arq)};
    }
};

} // namespace

TEST_F(ImpressaoFotosAr, ODadosDoArCondicionadoTomamOLugarDasObservacoes)
{
    struct TCaso {
        ImpOS tipo;
        bool desc, canhoto;
        const char* titulo;
    };
    // The title is spelled with a hyphen on the full and economic layouts and without it on the
    // insurer's, so each case carries its own text.
    const TCaso casos[] = {
        {ImpOS::OSInteira, false, false, "DADOS DO AR-CONDICIONADO"}, {ImpOS::OSInteira, true, true, "DADOS DO AR-CONDICIONADO"},
        {ImpOS::OSEconomica, false, false, "DADOS DO AR-CONDICIONADO"}, {ImpOS::OSEconomica, true, false, "DADOS DO AR-CONDICIONADO"},
        {ImpOS::OSSeguradora, false, false, "DADOS DO AR CONDICIONADO"},
    };
    // Without a row the remarks print, and no box.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        const QString t = imprime(c.tipo, false, c.desc, c.canhoto).texto();
        EXPECT_TRUE(t.contains(s("LEMBRAR DA CORREIA")));
        EXPECT_TRUE(t.contains(s("Observações:"), Qt::CaseInsensitive));
        // The common start of both spellings, so one check covers every layout.
        EXPECT_FALSE(t.contains(s("DADOS DO AR")));
        EXPECT_FALSE(t.contains(s("RPM =")));
    }
    // Inserted between the two loops so that the same cases print the same order before and after;
    // the row is the only difference.
    arCondicionado();
    for (const TCaso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        const QString t = imprime(c.tipo, false, c.desc, c.canhoto).texto();
        EXPECT_TRUE(t.contains(s(c.titulo))) << t.toStdString();
        EXPECT_FALSE(t.contains(s("Observações:"), Qt::CaseInsensitive));
        EXPECT_FALSE(t.contains(s("LEMBRAR DA CORREIA")));
        // simplified() turns each run of spaces and line breaks into one space, so a caption and
        // its value match however the PDF text spaces them.
        for (const char* par : {"RPM = 850", "PRESSÃO ALTA = 180", "PRESSÃO BAIXA = 35", "TEMP. DIFUSOR = 7", "TEMP. AMBIENTE = 29",
                                "QTDE DE GAS = 450", "MANIFOLD Nº = 12"})
            EXPECT_TRUE(t.simplified().contains(s(par))) << par;
        // Measurements not taken leave their captions out.
        for (const char* rotulo : {"UMIDADE AMBIENTE", "TEMP. AR QUENTE", "CILINDRO"})
            EXPECT_FALSE(t.contains(s(rotulo))) << rotulo;
    }
    // The internal and the reduced copies have no box: the internal one keeps its own remarks.
    const QString interna = imprime(ImpOS::OSInterna, false).texto();
    EXPECT_FALSE(interna.contains(s("RPM")));
    EXPECT_TRUE(interna.contains(s("Observações:")));
    EXPECT_FALSE(imprime(ImpOS::OSReduzida, false).texto().contains(s("RPM")));
}

TEST_F(ImpressaoFotosAr, APaginaDeFotosTemUmaFaixaPorFotoComSeuTitulo)
{
    fotos();
    struct TCaso {
        ImpOS tipo;
        bool bComFotos;
        // Kept apart from comFotos because the insurer's copy without photos still has the titled
        // page, only empty.
        bool pagina;      // the photo page is there
        bool comFotos;    // with the photos on it
        const char* titulo;
    };
    const TCaso casos[] = {
        {ImpOS::OSInteira, true, true, true, "FOTOS DA ORDEM DE SERVIÇO: 4321"},
        {ImpOS::OSInteira, false, false, false, nullptr},
        {ImpOS::OSEconomica, true, true, true, "FOTOS"},
        {ImpOS::OSEconomica, false, false, false, nullptr},
        {ImpOS::OSSeguradora, true, true, true, "FOTOS DA ORDEM DE SERVIÇO: 4321"},
        {ImpOS::OSSeguradora, false, true, false, "FOTOS DA ORDEM DE SERVIÇO: 4321"},
        {ImpOS::OSInterna, true, false, false, nullptr},
        {ImpOS::OSReduzida, true, false, false, nullptr},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.tipo)) + (c.bComFotos ? " com fotos" : " sem fotos"));
        const TSaida sem = imprime(c.tipo, false);
        const TSaida com = imprime(c.tipo, c.bComFotos);
        // The insurer's baseline already includes the photo page, so it is taken off. With n
        // baseline pages, the insurer expects (n - 1) + 1 = n, while the full layout with photos
        // expects n + 1.
        const int base = c.tipo == ImpOS::OSSeguradora ? sem.paginas.size() - 1 : sem.paginas.size();
        ASSERT_EQ(com.paginas.size(), base + (c.pagina ? 1 : 0));
        const QString t = com.texto();
        EXPECT_EQ(t.contains(s("PAINEL COM LUZ ACESA")), c.comFotos);
        EXPECT_EQ(t.contains(s("COMPRESSOR")), c.comFotos);
        EXPECT_FALSE(t.contains(s("FOTO DE OUTRA OS")));
        // Two is the number of photos fotos() stores for this order; subtracting the baseline
        // removes any other image of the layout.
        EXPECT_EQ(com.imagens - sem.imagens, c.comFotos ? 2 : 0);
        if (c.pagina) {
            const QString ultima = com.paginas.last().simplified();
            EXPECT_TRUE(ultima.contains(s(c.titulo))) << ultima.toStdString();
            // The service line must not be here: the photos have a page of their own, not the tail
            // of the order's.
            EXPECT_FALSE(ultima.contains(s("RECARGA DE GAS")));
            if (c.comFotos)
                EXPECT_LT(ultima.indexOf(s("PAINEL COM LUZ ACESA")), ultima.indexOf(s("COMPRESSOR")));
        } else {
            EXPECT_FALSE(t.contains(s("FOTOS")));
        }
    }
    // Nothing of the photos is written next to the program.
    EXPECT_FALSE(QDir(Instalacao::Arquivo(s("TempFiles"))).exists());
}

TEST_F(ImpressaoFotosAr, UmaFotoIlegivelFicaDeForaComAvisoEAsOutrasSaem)
{
    fotos();
    const QString ruim = pasta.filePath(s("ruim.jpg"));
    {
        // The inner scope closes the file, so its bytes are on disk before Adiciona reads it.
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF isto nao e uma imagem");
    }
    TFotosOs f(*b.dm, kOsFotoAr);
    // Storing succeeds even though the content is no image; the problem only surfaces when the
    // print decodes it.
    ASSERT_GT(f.Adiciona(s("ARQUIVO ESTRAGADO"), ruim), 0);

    // Handed to imprime() so that Fotos and FotosIlegiveis can be read afterwards.
    TFrmDMImpOS m(*b.dm);
    const TSaida saida = imprime(ImpOS::OSInteira, true, false, false, &m);
    ASSERT_EQ(saida.paginas.size(), 2);
    const QString t = saida.texto();
    EXPECT_TRUE(t.contains(s("PAINEL COM LUZ ACESA")));
    EXPECT_TRUE(t.contains(s("COMPRESSOR")));
    EXPECT_FALSE(t.contains(s("ARQUIVO ESTRAGADO")));
    // Three photos are stored and two remain in the list; the third is known only by its title in
    // FotosIlegiveis.
    ASSERT_EQ(m.Fotos.size(), 2);
    EXPECT_EQ(m.FotosIlegiveis, QStringList{s("ARQUIVO ESTRAGADO")});
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Estas fotos não puderam ser lidas e não serão impressas:\rARQUIVO ESTRAGADO"));
}

TEST_F(ImpressaoFotosAr, UmaFotoGrandeEDecodificadaJaReduzida)
{
    QImage grande(4000, 1000, QImage::Format_RGB32);
    grande.fill(Qt::darkCyan);
    QByteArray bytes;
    {
        // The buffer closes with this scope, before the bytes are decoded.
        QBuffer buf(&bytes);
        ASSERT_TRUE(buf.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grande.save(&buf, "JPG"));
    }
    const QImage img = TFrmDMImpOS::ImagemFoto(bytes);
    // The longer side is brought to kLadoFoto and the ratio is kept: 4000 x 1000 is 4 to 1, so the
    // height is a quarter of the width.
    EXPECT_EQ(img.size(), QSize(TFrmDMImpOS::kLadoFoto, TFrmDMImpOS::kLadoFoto / 4));
    EXPECT_EQ(TFrmDMImpOS::ImagemFoto(QByteArray("nao e imagem")).isNull(), true);
    EXPECT_TRUE(TFrmDMImpOS::ImagemFoto(QByteArray()).isNull());
}

TEST_F(ImpressaoFotosAr, SemOBancoDeFotosAvisaUmaVezEImprimeSemElas)
{
    // Stored while the database is still reachable, so their absence from the print comes from the
    // lost connection and not from an order without photos.
    fotos();
    // The photo database on a path that cannot be reached nor made.
    b.dm->DBFOTO().close();
    // /dev/null is a device and not a directory, so no file can be opened or created below it.
    b.dm->sCaminhoBaseFOTOS = s("/dev/null/FOTOS.CDB");
    // Drops earlier messages so the count covers this print alone.
    b.msg.ditas.clear();
    const TSaida saida = imprime(ImpOS::OSInteira, true);
    int avisos = 0;
    for (const auto& d : b.msg.ditas)
        avisos += d.texto == s("Sem conexão com banco de dados de FOTOS.") && d.titulo == s("Aviso") ? 1 : 0;
    EXPECT_EQ(avisos, 1);
    // The photo page was asked for and still comes out with its title, but with no photo on it.
    ASSERT_EQ(saida.paginas.size(), 2);
    EXPECT_TRUE(saida.texto().contains(s("RECARGA DE GAS")));
    EXPECT_TRUE(saida.paginas.last().simplified().contains(s("FOTOS DA ORDEM DE SERVIÇO: 4321")));
    EXPECT_FALSE(saida.texto().contains(s("COMPRESSOR")));
}
