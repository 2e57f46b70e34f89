// The order window driven offscreen through the customer menu, the vehicle panel, the "Fotos"
// page and the stock-request and reminder commands of the product menu: the order moved to the
// customer the finder chose, the vehicle's register data copied into the order, a photo added
// from a file, shown, renamed, refused deletion on a closed order and deleted on an open one,
// a line requested from the stock room and its requests deleted, and the reminder dialog opened
// with the order's key only once the order may change. Stand-ins play the other subsystems'
// windows and record what they were given.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "orders/AbaPecasOs.h"
#include "orders/FotosOs.h"
#include "orders/FrmOs.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QGroupBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using LinhasOsTeste::Disse;

class JanelaOsCliente : public ::testing::Test {
protected:
    // Declared before the window's holder on purpose: members are destroyed in reverse order, so
    // the dialog goes while the data module it was given still exists.
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    // Not owned here. It is null until Abre runs, so handlers, panels and Acha can be used only
    // after it.
    TFrmOs* frm = nullptr;

    // Both customers start unblocked. Only customer 2 has a vehicle, and its colour PRATA is held
    // in the register alone, which lets the tests tell register data from the order's own copy.
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA) "
                "VALUES (10, 2, 'ABC1D23', 'GOL', 'PADRAO', 'PRATA', 'VOLKSWAGEN')"));
    }
    // The same number serves as key and as visible order number, so order 101 counts as saved and
    // can be reached by typing 101 in the number field. The vehicle's colour is left out of the
    // insert, and the block flag is written as 'N', so a blocked order needs an update afterwards.
    void ordem(int cod, const char* status = "EM ABERTO")
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_PLC_VEC, CM_VEC, "
                "CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, "
                "CM_KM_OS) VALUES (?, 'OS', ?, 2, 'JOÃO DA SILVA', 10, 'ABC1D23', 'GOL', ?, DATE '2026-01-10', 0, 0, 0, 0, 0, 0, 'N', "
                "'N', '1000')"),
              {cod, cod, s(status)});
    }
    // The order's row must exist before this call, since the window receives its key on opening.
    // Calling it again puts a new window in frm, so controls found earlier must be looked up
    // again.
    TFrmOs& Abre(int cod)
    {
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", cod}});
        return *frm;
    }
    template <class T>
    T* Acha(const char* nome)
    {
        return AchaControle<T>(frm, nome);
    }
    QAction* acao(QMenu* menu, const QString& texto)
    {
        for (QAction* a : menu->findChildren<QAction*>())
            if (a->text() == texto)
                return a;
        for (QAction* a : menu->actions())
            if (a->text() == texto)
                return a;
        return nullptr;
    }
};

// A stand-in window: runs its effect with the properties it was given and closes with OK.
Janelas::Fabrica substitutaClienteFotos(std::function<void(QDialog*)> efeito)
{
    // The zero timer delays the effect until the event loop runs, when the caller has already set
    // the dialog's properties; run at once, it would read them unset. The effect comes before
    // accept so that whatever it leaves on the dialog is there when the caller resumes. It is
    // copied into the factory, but locals it captured by reference must outlive the window's use.
    return [efeito](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, efeito] {
            efeito(d);
            d->accept();
        });
        return d;
    };
}

TEST_F(JanelaOsCliente, TransferirParaOutroClienteLevaAOsAoEscolhidoNoBuscador)
{
    ordem(101);
    QVariant geral;
    // The finder hands its result back as the property "escolha", a TClienteBusca wrapped in a
    // QVariant; here it carries customer 3. The bGeral flag is noted on the way, before the dialog
    // closes.
    Janelas::TRegistro loc(QStringLiteral("TFrmLoccli"), substitutaClienteFotos([&](QDialog* d) {
                               geral = d->property("bGeral");
                               d->setProperty("escolha", QVariant::fromValue(TClienteBusca{3, {}}));
                           }));
    Abre(101);
    b.msg.respostas = {true}; // "Deseja transferir essa OS para outro cliente?"
    frm->AlterarCliente1Click();
    EXPECT_TRUE(geral.toBool());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), 3);
    EXPECT_EQ(Acha<QLabel>("LblCliente")->text(), s("MARIA"));
    EXPECT_TRUE(Disse(b.msg, s("O cliente da OS foi transferido com sucesso.")));

    // Answering No to the question stops before the finder.
    b.msg.ditas.clear();
    // An invalid QVariant marks "finder not opened". The single queued answer was used up by the
    // first transfer, and the question now gets a No.
    geral = QVariant();
    frm->AlterarCliente1Click();
    EXPECT_FALSE(geral.isValid());
}

// A customer the finder gives who is blocked, and whose release is not granted, keeps the order
// where it was.
TEST_F(JanelaOsCliente, TransferirParaClienteBloqueadoSemLiberacaoDeixaAOsComSeuCliente)
{
    ordem(101);
    // The blocked case is built from several rows together: the customer's own flag, the general
    // setting, the cheque option of the 'DEV' row, and a cheque of 100 from 2020 still marked 'N'
    // for customer 3.
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S' WHERE CM_COD_CLI = 3"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BLOQ_CLI = 'S'"));
    b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_CHQ = 'S' WHERE CM_TIPO = 'DEV'"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
            "VALUES (1, 3, 'CHQ', DATE '2020-01-01', 100, 'N')"));
    QVariant liberacao;
    Janelas::TRegistro loc(QStringLiteral("TFrmLoccli"), substitutaClienteFotos([](QDialog* d) { d->setProperty("escolha", QVariant::fromValue(TClienteBusca{3, {}})); }));
    Janelas::TRegistro lib(QStringLiteral("TFrmCliBloq"), substitutaClienteFotos([&](QDialog* d) { liberacao = d->property("iCodCli"); }));
    Abre(101);
    b.msg.respostas = {true}; // "Deseja transferir essa OS para outro cliente?"
    frm->AlterarCliente1Click();
    EXPECT_EQ(liberacao.toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toInt(), 2);
    EXPECT_EQ(Acha<QLabel>("LblCliente")->text(), s("JOÃO DA SILVA"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("O cliente selecionado está bloqueado. A OS não foi transferida."));
}

TEST_F(JanelaOsCliente, CliqueNoNomeExplicaEDuploCliqueAbreOCadastroEOfereceONovoNome)
{
    ordem(101);
    int telefones = 0;
    QVariant cliente;
    Janelas::TRegistro info(QStringLiteral("TFrmInfoCli"), substitutaClienteFotos([&](QDialog*) { ++telefones; }));
    // The name is changed in the register while the dialog is open. When it closes, the order
    // still says JOÃO DA SILVA and the register JOÃO S. SILVA, and that difference is what brings
    // up the name question.
    Janelas::TRegistro cad(QStringLiteral("TFrmNovoCadcli"), substitutaClienteFotos([&](QDialog* d) {
                               cliente = d->property("iCodAbre");
                               b.Sql(s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'JOÃO S. SILVA' WHERE CM_COD_CLI = 2"));
                           }));
    Abre(101);
    auto* nome = Acha<QLabel>("LblCliente");
    QTest::mouseClick(nome, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Para alterar o nome do cliente na Ordem de Serviço.\r1 - Acesse")));
    EXPECT_EQ(telefones, 0);

    b.msg.ditas.clear();
    b.msg.respostas = {true}; // the register's name question; the update asks nothing more
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_EQ(cliente.toInt(), 2);
    // Only messages of the question type are counted, so a plain notice shown during the double
    // click does not upset the expected single question.
    int perguntas = 0;
    for (const auto& m : b.msg.ditas)
        perguntas += m.tipo == TTipoMensagem::Pergunta ? 1 : 0;
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(Disse(b.msg, s("O NOME do cliente na OS está diferente do NOME no cadastro.\rDeseja atualizar o NOME do cliente na OS?")));
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toString(), s("JOÃO S. SILVA"));
    EXPECT_EQ(nome->text(), s("JOÃO S. SILVA"));

    // The pointer resting on the name shows the phones.
    frm->TimerInfoCliTimer();
    // The timer's handler is called directly instead of waiting for the pointer to rest. The
    // counter was still 0 after the single click, so 1 here comes from this call.
    EXPECT_EQ(telefones, 1);
}

// Each customer and vehicle action with its right refused (nobody identifies) changes nothing
// and opens nothing.
TEST_F(JanelaOsCliente, DireitoRecusadoNaoMudaNada)
{
    ordem(101);
    // Name and colour in the register are made to differ from the order's copy. Without that, an
    // action that got past its right could copy identical values and go unnoticed.
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'OUTRO NOME' WHERE CM_COD_CLI = 2"));
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_COR_VEC = 'AZUL' WHERE CM_COD_CTR = 10"));
    int abertas = 0;
    Janelas::TRegistro loc(QStringLiteral("TFrmLoccli"), substitutaClienteFotos([&](QDialog*) { ++abertas; }));
    Janelas::TRegistro atu(QStringLiteral("TFrmAtuVecOs"), substitutaClienteFotos([&](QDialog*) { ++abertas; }));
    struct TCaso {
        int tela;
        std::function<void()> acao;
    };
    // Each number is the screen code under which the right of the action beside it is looked up;
    // the loop writes it into the permission row.
    const TCaso casos[] = {
        {124, [&] { frm->AlterarCliente1Click(); }},
        {248, [&] { frm->btnAtualizaVecOSClick(); }},
        {58, [&] { frm->BtnatuvecClick(); }},
        {67, [&] { frm->Atualizardados1Click(); }},
    };
    const auto antes = [&] {
        return BaseOs::Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_COR_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = 101"));
    };
    // Taken once, before the loop, so every action is compared with the same untouched order.
    const QStringList inicial = antes();
    for (const TCaso& c : casos) {
        // Each round leaves a single permission row, for user 5 and the screen under test, so a
        // row from the previous action cannot decide this one.
        b.Sql(s("DELETE FROM TAB_CAD_PER"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {c.tela});
        b.dm->iCodLogado = 5;
        b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
        Abre(101);
        // Yes is queued for up to three questions, so the order staying as it was is due to the
        // refused right and not to a question answered No.
        b.msg.respostas = {true, true, true};
        c.acao();
        EXPECT_EQ(antes(), inicial) << c.tela;
        EXPECT_EQ(abertas, 0) << c.tela;
    }
}

// The order starts with no colour of its own, so PRATA in the panel can only come from the
// vehicle's register. After the register turns to AZUL, the update must write that value into the
// order and close the panel.
TEST_F(JanelaOsCliente, PainelDoVeiculoMostraOCadastroEAtualizaNaOs)
{
    ordem(101);
    Abre(101);
    frm->BtnInfoVecClick();
    // Visibility is asked relative to the window, so the answer concerns the panel's own state and
    // does not depend on the window being on screen.
    EXPECT_TRUE(frm->PnlDadosVec->isVisibleTo(frm));
    EXPECT_TRUE(frm->LblDadosVec->text().contains(s("PRATA")));
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_COR_VEC = 'AZUL' WHERE CM_COD_CTR = 10"));
    b.dm->ClienteAtual.iCodCtr = 10;
    b.msg.respostas = {true};
    frm->btnAtualizaVecOS->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_COR_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toString(), s("AZUL"));
    EXPECT_FALSE(frm->PnlDadosVec->isVisibleTo(frm));
}

// "Capturar pelo celular": the photo the phone window handed back is added to the order under the
// typed title and its received file deleted; nothing handed back adds nothing.
TEST_F(JanelaOsCliente, FotoDoCelularEntraNaOsEOArquivoRecebidoSai)
{
    // An invoiced order is used deliberately: adding a photo is accepted there, while deleting one
    // is not.
    ordem(102, "FATURADA");
    QTemporaryDir dir;
    const QString recebida = dir.filePath(QStringLiteral("Image[2].jpg"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(recebida, "JPG"));
    Abre(102);
    frm->RecebeDoCelular = [] { return QString(); };
    frm->Capturarpelocelular1Click();
    EXPECT_TRUE(Disse(b.msg, s("Nenhuma foto foi selecionada.")));
    EXPECT_EQ(TFotosOs(*b.dm, 102).Conta(), 0);
    frm->RecebeDoCelular = [&] { return recebida; };
    frm->Capturarpelocelular1Click();
    EXPECT_TRUE(Disse(b.msg, s("A foto foi adicionada com sucesso.")));
    EXPECT_EQ(TFotosOs(*b.dm, 102).Conta(), 1);
    // The temporary folder still exists at this point, so the missing file is the command's doing
    // and not the folder's cleanup.
    EXPECT_FALSE(QFile::exists(recebida));
}

// One photo is followed through its whole life on order 102, and the steps build on each other:
// the rename and both deletions act on the photo added first, and the refused additions must leave
// the count at 1. Order 101 has no photos and serves for the switch at the end.
TEST_F(JanelaOsCliente, FotosAdicionadaMostradaRenomeadaEApagadaSoOndeAOsPodeMudar)
{
    ordem(101);
    ordem(102, "FATURADA");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("porta.JPG"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(arquivo, "JPG"));
    Abre(102);

    frm->EscolheFoto = [&] { return arquivo; };
    // The suggested title is the number of photos plus one: none stored gives "imagem 1", one
    // stored gives "imagem 2", and after the deletion below it is "imagem 1" again.
    EXPECT_EQ(frm->EdtTituloFoto->text(), s("imagem 1"));
    frm->BtnSelFotoClick();
    EXPECT_TRUE(Disse(b.msg, s("A foto foi adicionada com sucesso.")));
    EXPECT_EQ(frm->LblQtdFotos->text(), s("1 fotos"));
    EXPECT_EQ(frm->EdtTituloFoto->text(), s("imagem 2"));
    auto* quadro = Acha<QGroupBox>("grpfoto0");
    EXPECT_EQ(quadro->title(), s("imagem 1"));
    auto* imagem = AchaControle<QLabel>(quadro, "imageC_0");
    EXPECT_FALSE(imagem->pixmap().isNull());
    // The thumbnail carries the photo's key in its "Tag" property; ImagemClick needs that key, not
    // the position 0 used in the control's name.
    const int foto = imagem->property("Tag").toInt();

    // A blank title adds nothing.
    frm->EdtTituloFoto->setText(QStringLiteral("   "));
    b.msg.ditas.clear();
    frm->BtnSelFotoClick();
    EXPECT_TRUE(Disse(b.msg, s("O título da imagem deve ser informado.")));
    EXPECT_EQ(frm->LblQtdFotos->text(), s("1 fotos"));

    // A file that cannot be read, or none chosen, adds nothing either.
    frm->EdtTituloFoto->setText(s("imagem 2"));
    for (const auto& [escolhido, aviso] : {std::pair{dir.filePath(QStringLiteral("sumiu.jpg")), s("Não foi possível ler o arquivo da foto.")},
                                           std::pair{QString(), s("Nenhuma foto foi selecionada.")}}) {
        // The path is copied under its own name because a structured binding cannot be captured
        // directly before C++20, and because the window keeps the function beyond this statement.
        frm->EscolheFoto = [escolhido = escolhido] { return escolhido; };
        b.msg.ditas.clear();
        frm->BtnSelFotoClick();
        EXPECT_TRUE(Disse(b.msg, aviso)) << aviso.toStdString();
        EXPECT_EQ(frm->LblQtdFotos->text(), s("1 fotos"));
    }
    EXPECT_EQ(TFotosOs(*b.dm, 102).Conta(), 1);

    frm->ImagemClick(foto);
    // The click selects the photo for the rename and delete commands and pops their menu up;
    // hiding the menu keeps the selection.
    frm->PopFoto->hide();
    // A blank new title keeps the old one.
    frm->InformeTituloFoto = [](QString& t) {
        t = s("  ");
        return true;
    };
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->Alterarttulo1Click();
    EXPECT_TRUE(Disse(b.msg, s("O novo título não foi informado!")));
    EXPECT_EQ(Acha<QGroupBox>("grpfoto0")->title(), s("imagem 1"));

    // Spaces alone count as blank, but a title with text is stored untrimmed: the leading space of
    // " lateral" shows up in the box and later in the deletion question.
    frm->InformeTituloFoto = [](QString& t) {
        t = s(" lateral");
        return true;
    };
    b.msg.respostas = {true};
    frm->Alterarttulo1Click();
    EXPECT_EQ(Acha<QGroupBox>("grpfoto0")->title(), s(" lateral"));

    // The invoiced order's photo stays: its edit guard refuses.
    b.msg.ditas.clear();
    // The Yes is ready, so the photo surviving is the work of the order's status and not of a
    // declined question.
    b.msg.respostas = {true};
    frm->Apagar1Click();
    EXPECT_EQ(frm->LblQtdFotos->text(), s("1 fotos"));
    EXPECT_FALSE(Disse(b.msg, s("A foto foi removida com sucesso.")));

    // On an open order it goes, with its question naming the title.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 102"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->Apagar1Click();
    EXPECT_TRUE(Disse(b.msg, s("Deseja apagar a foto [ lateral] da relação de fotos dessa OS?")));
    EXPECT_EQ(frm->LblQtdFotos->text(), s("0 fotos"));
    EXPECT_EQ(frm->EdtTituloFoto->text(), s("imagem 1"));

    // Another order shows its own counter and no thumbnails until asked.
    frm->EdtNumOS->setText(QStringLiteral("101"));
    // Setting the text does not emit returnPressed, so the handler that switches orders is called
    // by hand.
    frm->EdtNumOSReturnPressed();
    EXPECT_FALSE(frm->BtnExibirFotos->isHidden());
    EXPECT_FALSE(frm->bFotosCarregadas);
    b.msg.ditas.clear();
    frm->AlbumClick();
    EXPECT_TRUE(Disse(b.msg, s("Nenhuma foto nessa OS.")));
}

TEST_F(JanelaOsCliente, SolicitacaoDeEstoqueDaLinhaEApagarSolicitacao)
{
    ordem(101);
    BaseOs::Peca(b, 500, 101, -1, 10);
    QVariantMap vistas;
    Janelas::TRegistro sol(QStringLiteral("TFrmSolicitacaoEstoque"), substitutaClienteFotos([&](QDialog* d) {
                               for (const char* n : {"iCodPk", "iCodOS", "iCodVnd", "iNumOrig", "sTipo", "sTipoExibe", "sTipoOrig"})
                                   vistas.insert(QString::fromLatin1(n), d->property(n));
                               // What the dialog stores once its choices are made.
                               b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_TIPO, CM_TIP_ORIG, CM_NUM_ORIG, "
                                       "CM_COD_PK, CM_COD_OS, CM_COD_VND) VALUES ((SELECT COALESCE(MAX(CM_COD_SOLI_ESTOQUE), 0) + 1 "
                                       "FROM TAB_SOLI_ESTOQUE), ?, 'OS', ?, ?, ?, -1)"),
                                     {d->property("sTipo"), d->property("iNumOrig"), d->property("iCodPk"), d->property("iCodOS")});
                           }));
    Abre(101);
    auto* grade = frm->TabProdutos->Grade();
    grade->setCurrentIndex(grade->model()->index(0, 0));

    frm->SolicitarClick();
    EXPECT_EQ(vistas.value(QStringLiteral("iCodPk")).toInt(), 500);
    EXPECT_EQ(vistas.value(QStringLiteral("iCodOS")).toInt(), 101);
    EXPECT_EQ(vistas.value(QStringLiteral("iCodVnd")).toInt(), -1);
    EXPECT_EQ(vistas.value(QStringLiteral("sTipo")).toString(), s("SOLICITADO"));
    EXPECT_EQ(vistas.value(QStringLiteral("sTipoExibe")).toString(), s("SOLICITAR"));
    EXPECT_EQ(frm->TabProdutos->Logica().DevolveStatusSolicitacao(500), s("SOLICITADO"));

    // Emptied so that it can only fill again if the dialog reopens; a second request for the same
    // line must stop before that.
    vistas.clear();
    frm->SolicitarClick();
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(Disse(b.msg, s("Esse produto da OS já foi solicitado.")));

    frm->EntregarClick();
    EXPECT_EQ(frm->TabProdutos->Logica().DevolveStatusSolicitacao(500), s("ENTREGUE"));

    b.msg.respostas = {true};
    frm->ApagarSolicitacaoClick();
    EXPECT_TRUE(Disse(b.msg, s("A solicitação foi apagada.")));
    // The table holds requests of this line alone, so counting it whole shows that the deletion
    // took all of them and not just the latest.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SOLI_ESTOQUE")).toInt(), 0);
    EXPECT_EQ(frm->TabProdutos->Logica().DevolveStatusSolicitacao(500), s("NAO CONSTA"));
}

TEST_F(JanelaOsCliente, LembreteDeRevisaoSoAbreNumaOsQuePodeMudar)
{
    ordem(101);
    ordem(102);
    // Order 102 is opened first while blocked, then the same window moves to 101, so the dialog
    // appearing there shows that the refusal belonged to the order and did not stick to the
    // window.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 102"));
    QVariant visto;
    Janelas::TRegistro lmb(QStringLiteral("TFrmCadLmbRev"), substitutaClienteFotos([&](QDialog* d) { visto = d->property("iCodOs"); }));
    Abre(102);
    // Blocked: the question to unblock, answered No; no dialog.
    frm->LembreteRevisaoClick();
    EXPECT_FALSE(visto.isValid());
    EXPECT_TRUE(Disse(b.msg, s("Essa OS foi bloqueada, para alterar alguma informação dessa OS é necessário desbloquea-la.\r"
                               "Deseja desbloquear essa OS?")));

    frm->EdtNumOS->setText(QStringLiteral("101"));
    frm->EdtNumOSReturnPressed();
    frm->LembreteRevisaoClick();
    EXPECT_EQ(visto.toInt(), 101);
}

// No window takes part: plain updates change the days and the departure date, and the database
// itself keeps the notice date. 1 March 2026 plus 30 days gives 31 March; setting the days to 0
// clears the notice date to null although the departure date remains.
TEST(LembreteRevisao, DataDoAvisoSegueSaidaEDias)
{
    TTesteBanco b;
    BaseOs::Os(b, 101);
    BaseOs::Peca(b, 500, 101, -1, 10);
    BaseOs::Executa(b, s("UPDATE TAB_PEC_OS SET CM_LMB_REV = 30, CM_SAI_OS = DATE '2026-03-01' WHERE CM_COD_POS = 500"));
    EXPECT_EQ(b.Valor(s("SELECT CM_AVI_DAT FROM TAB_PEC_OS WHERE CM_COD_POS = 500")).toDate(), QDate(2026, 3, 31));
    BaseOs::Executa(b, s("UPDATE TAB_PEC_OS SET CM_LMB_REV = 0 WHERE CM_COD_POS = 500"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_AVI_DAT FROM TAB_PEC_OS WHERE CM_COD_POS = 500")).isNull());
}

} // namespace
