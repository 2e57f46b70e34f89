// The output options window's air-conditioning button and its "Fotos*" option: the
// order's remark saved before the measurements window opens on the order, what is typed there
// printed in the air-conditioning box, and the photo page in the PDF only while "Fotos*" is
// ticked.
#include "orders/FotosOs.h"
#include "orders/FrmoptionsOS.h"
#include "services/FrmArcond.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "OpcoesTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace BaseOs;

namespace {

constexpr int kOsArCond = 101; // number 77 of customer 2

// Tests on the options window of one order, with the PDF written into the test's own folder and no
// file dialog shown.
class OpcoesOsArCond : public TTesteOpcoes<TFrmoptionsOS> {
protected:
    OpcoesOsArCond() : TTesteOpcoes(s("TFrmoptionsOS"), kOsArCond, {{"iCodOS", kOsArCond}, {"iCodRep", 0}}) {}

    TFrmoptionsOS* w = nullptr;

    void SetUp() override
    {
        OsDoCliente(b);
        w = abre();
        ASSERT_TRUE(w);
        // Takes the place of the file chooser. destino is read when the window asks for a name, so
        // it must be set before the save is started.
        w->EscolheArquivoPDF = [this](const QString&) { return destino; };
    }
    QString destino;
    // Saves the order as PDF under that name, and returns the text of all pages joined and their
    // count in paginas. The messages are cleared first, so the success notice must be the only one
    // of this save.
    QString pdf(const char* nome, int* paginas)
    {
        destino = pasta.filePath(s(nome));
        b.msg.ditas.clear();
        w->BtnSalvaPDFClick();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
        // The name was given without an extension, and the window adds ".PDF" in capitals, which
        // matters where file names are case-sensitive.
        const QStringList p = Pdf::Paginas(destino + s(".PDF"));
        *paginas = int(p.size());
        return p.join(QString());
    }
};

} // namespace

TEST_F(OpcoesOsArCond, OBotaoAbreOsDadosDoArCondicionadoDaOsDepoisDeSalvarAObservacao)
{
    w->ChkObs->setChecked(true);
    w->DbRichObs->setPlainText(s("VERIFICAR RUIDO NO COMPRESSOR"));
    QVariant codigo, obsGravada;
    bool abriu = false;
    // Scheduled before the click because the click does not return while the modal window is open:
    // the timer fires inside that window's event loop.
    QTimer::singleShot(0, w, [&] {
        auto* ar = qobject_cast<TFrmArcond*>(QApplication::activeModalWidget());
        if (!ar)
            return;
        // Stays false if another window, or none, was active. The ASSERT after the click then
        // reports it.
        abriu = true;
        codigo = ar->property("icodOS");
        // Read while the measurements window is still open, which proves that the remark was saved
        // before it opened and not on its closing.
        obsGravada = b.Valor(s("SELECT CM_OBS_IMP FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOsArCond});
        DigitaEm(ar->Edit(s("CM_RPM_BAX")), s("850"));
        DigitaEm(ar->Edit(s("CM_QTD_GAS")), s("450"));
        // The answer must be waiting before reject(), which asks the question. Yes stores the two
        // values typed.
        b.msg.respostas = {true}; // "Deseja salvar alterações?"
        ar->reject();
        if (ar->isVisible()) {
            ADD_FAILURE() << "the air-conditioning window stayed open";
            // Forces the window shut, otherwise the click would never return and the test would
            // hang.
            ar->done(0);
        }
    });
    // The button's mnemonic is Alt+A.
    auto* btn = AchaControle<QPushButton>(w, "BtnArCond");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->text(), s("Dados para &ar condicionado"));
    btn->click();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(codigo.toInt(), kOsArCond);
    EXPECT_EQ(obsGravada.toString(), s("VERIFICAR RUIDO NO COMPRESSOR"));
    const QVariantMap r = b.Linha(s("SELECT CM_RPM_BAX, CM_QTD_GAS FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsArCond});
    EXPECT_EQ(r.value(s("CM_RPM_BAX")).toString(), s("850"));
    EXPECT_EQ(r.value(s("CM_QTD_GAS")).toInt(), 450);

    // The order's PDF now shows the measurements where the remark was.
    int paginas = 0;
    // simplified() turns line breaks and runs of blanks into one blank, so the layout of the page
    // cannot split the texts searched for.
    const QString t = pdf("Os_ArCond", &paginas).simplified();
    EXPECT_TRUE(t.contains(s("DADOS DO AR-CONDICIONADO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("RPM = 850")));
    EXPECT_TRUE(t.contains(s("QTDE DE GAS = 450")));
    EXPECT_FALSE(t.contains(s("VERIFICAR RUIDO NO COMPRESSOR")));
}

TEST_F(OpcoesOsArCond, FotosMarcadoPoeAPaginaDeFotosNoPdf)
{
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString arq = pasta.filePath(s("motor.jpg"));
    ASSERT_TRUE(img.save(arq, "JPG"));
    TFotosOs fotos(*b.dm, kOsArCond);
    ASSERT_GT(fotos.Adiciona(s("MOTOR LAVADO"), arq), 0);

    // Both PDFs come from the same window with the same settings, so the tick is the only
    // difference between them.
    w->RadioInteira->setChecked(true);
    w->ChkFotos->setChecked(false);
    int sem = 0, com = 0;
    const QString tSem = pdf("Os_SemFotos", &sem);
    EXPECT_FALSE(tSem.contains(s("MOTOR LAVADO")));
    w->ChkFotos->setChecked(true);
    const QString tCom = pdf("Os_ComFotos", &com);
    // One photo adds exactly one page.
    EXPECT_EQ(com, sem + 1);
    EXPECT_TRUE(tCom.contains(s("MOTOR LAVADO")));
    EXPECT_TRUE(tCom.simplified().contains(s("FOTOS DA ORDEM DE SERVIÇO: 77")));
    // Nothing of the photos is left in the installation folder.
    EXPECT_FALSE(QDir(b.inst.Caminho(s("TempFiles"))).exists());
}
