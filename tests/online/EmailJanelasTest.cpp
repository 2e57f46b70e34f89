// The e-mail windows over a real embedded database: the standard text of each kind and its
// editor, the send window's recipient, standard text, checks, attachments and its sends to a real
// SMTP server on 127.0.0.1, and the list of sent e-mails with its filters.
#include "online/CadEnvioEmail.h"
#include "support/SenhasTeste.h"
#include "online/ContasEmail.h"
#include "online/CtrEnvEmail.h"
#include "online/EnviodeEmail.h"
#include "online/FrmCadEnvioEmail.h"
#include "online/FrmCtrEnvEmail.h"
#include "online/FrmEnviodeEmail.h"
#include "online/FrmSelEmailCliente.h"
#include "ui/Editores.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/ServidorSmtp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so no test may count on rows another one
// inserted. The helpers write straight to the tables, past the checks of the windows, which lets a
// test seed values that the program itself would refuse. EmailJanelasEnvio derives from this class
// and adds the mail account and the signed-in user.
class EmailJanelas : public ::testing::Test {
protected:
    TTesteBanco b;

    // The company name is derived from the code (10 gives "CLIENTE 10"). The address is stored as
    // given, so a malformed one such as "sem-arroba" can be seeded too.
    void cliente(int iCod, const QString& sMail)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI) VALUES (?, ?, ?)"),
              {iCod, QStringLiteral("CLIENTE %1").arg(iCod), sMail});
    }
    // Returns the path in the form AddAnexo and TPedido take. The default content serves the tests
    // where it only matters that the file exists.
    QString arquivo(const QString& sNome, const QByteArray& conteudo = "dados")
    {
        b.inst.Escreve(sNome, conteudo);
        return b.inst.Caminho(sNome);
    }
    void envio(int iCod, const QDate& data, const QString& sTipo, const QString& sAssunto, const QString& sPara,
               const QString& sUsuario = QStringLiteral("JOAO"), const QString& sMailEnv = QStringLiteral("loja@oficina.com"))
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_ENV_MAIL (CM_COD_ENV_MAIL, CM_PARA_MAIL, CM_CC, CM_CCO, CM_ASU_NTO, CM_MSG, "
                             "CM_USER_ENV, CM_COD_USER_ENV, CM_DATA, CM_HORA, CM_TIP_ENV, CM_MAIL_ENV) "
                             "VALUES (?, ?, 'cc@x.com', '', ?, 'Segue anexo', ?, 1, ?, '10:30:00', ?, ?)"),
              {iCod, sPara, sAssunto, sUsuario, data, sTipo, sMailEnv});
    }
};

// Every kind has its row, found by its exact name; the list shows every kind in order under its
// caption, the NFS-e kind included.
TEST_F(EmailJanelas, CadaTipoTemSeuPadrao)
{
    TCadEnvioEmail cad(*b.dm);
    const auto tipos = TCadEnvioEmail::CarregaTiposEmail();
    // Fatal on purpose: the fixed positions read below would run past the end of a shorter list.
    ASSERT_EQ(tipos.size(), EmailTipos::kQtdTiposEmail);
    for (const auto& [tipo, texto] : tipos) {
        EXPECT_TRUE(cad.Le(EmailTipos::TipoEmailToString(tipo)).has_value()) << texto.toStdString();
        EXPECT_FALSE(texto.isEmpty());
    }
    // Pins the order of the list as well as its captions. Entry 0 is also the kind the editor
    // window shows when it opens without one.
    EXPECT_EQ(tipos[15].second, s("ENVIO DE BOLETO"));
    EXPECT_EQ(tipos[0].second, s("ORDEM DE SERVIÇO"));
    const auto sat = cad.Le(QStringLiteral("tpSAT"));
    ASSERT_TRUE(sat);
    EXPECT_EQ(sat->iCodigo, 26);
    EXPECT_EQ(sat->sAssunto, s("CUPOM FISCAL SAT CF-E"));
    EXPECT_EQ(sat->iCodCta, kContaEmailUsuario);
    EXPECT_EQ(cad.Le(QStringLiteral("tpCCe"))->sAssunto, s("Carta de Correção"));
    // The sent list is more lenient: there "tpNFSe" and "tpNFSE" both come under "NFS-e", while a
    // standard text is found under one spelling only.
    EXPECT_FALSE(cad.Le(QStringLiteral("tpNFSe")).has_value()); // names are compared exactly
    const auto contas = cad.Contas();
    // A lower bound, not an exact count, because the accounts registered in TAB_CTAS_EMAIL join
    // this list too. The two fixed entries with negative codes come first.
    ASSERT_GE(contas.size(), 2);
    EXPECT_EQ(contas[0], (QPair<int, QString>{-1, QStringLiteral("EMAIL PADRAO")}));
    EXPECT_EQ(contas[1], (QPair<int, QString>{-5, QStringLiteral("CONFIG. DO USUARIO LOGADO")}));
}

TEST_F(EmailJanelas, PadraoConfereAntesDeGuardar)
{
    TCadEnvioEmail cad(*b.dm);
    // The notice doubles as the expected outcome: an empty one means Salva must return true and
    // say nothing, any other means false with exactly that text.
    struct Caso {
        const char* assunto;
        const char* cc;
        const char* cco;
        const char* aviso; // "" when stored
    } casos[] = {
        {"  ", "", "", "O assunto deve ser preenchido."},
        {"boleto", "semarroba", "", "O texto informado no campo e-mail CC, não é um e-mail valido."},
        {"boleto", "a@b.com", "@b.com", "O texto informado no campo e-mail CCO, não é um e-mail valido."},
        {"boleto do mês", "a@b.com;c@d.com", "", ""},
    };
    // The cases share one database and their order counts. The refused ones come first, so each
    // must still read back "BOLETO"; the one that stores comes last, and the two checks after the
    // loop read what it left.
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        auto p = *cad.Le(QStringLiteral("tpBoleto"));
        p.sAssunto = s(c.assunto);
        p.sCc = s(c.cc);
        p.sCco = s(c.cco);
        p.iCodCta = kContaEmailUsuario;
        const bool bGuardou = cad.Salva(p);
        EXPECT_EQ(bGuardou, !*c.aviso) << c.aviso;
        EXPECT_EQ(b.msg.Textos(), *c.aviso ? QStringList{s(c.aviso)} : QStringList{}) << c.aviso;
        const auto lido = *cad.Le(QStringLiteral("tpBoleto"));
        // Salva stores the subject in capitals, accented letters included: "boleto do mês" comes
        // back as "BOLETO DO MÊS". After a refusal the row keeps its earlier subject, which shows
        // that the checks run before anything is written.
        EXPECT_EQ(lido.sAssunto, bGuardou ? s("BOLETO DO MÊS") : s("BOLETO")) << c.aviso;
    }
    EXPECT_EQ(cad.ContaDoTipo(QStringLiteral("tpBoleto")), kContaEmailUsuario);
    EXPECT_EQ(cad.Le(QStringLiteral("tpBoleto"))->sCc, QStringLiteral("a@b.com;c@d.com"));
}

// A named account the standard texts use: the texts' account list shows it, and deleting it moves
// every text that used it to the default account.
TEST_F(EmailJanelas, ContaExcluidaLevaOsPadroesAoEmailPadrao)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CTAS_EMAIL (CM_COD_CTA_EMAIL, CM_NOME_CTA, CM_MAIL) VALUES (4, 'financeiro', 'f@x.com')"));
    // Two kinds are moved to account 4 and tpSAT is left alone, as the control that shows the
    // deletion touches only the texts that used the account.
    b.Sql(QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_COD_CTA_EMAIL = 4 WHERE CM_TIP_MAIL IN ('tpBoleto', 'tpPagtosCli')"));
    TCadEnvioEmail cad(*b.dm);
    EXPECT_TRUE(cad.Contas().contains(QPair<int, QString>{4, QStringLiteral("financeiro")}));
    // The Yes has to be waiting before Exclui is called, since the question is answered during the
    // call.
    b.msg.respostas = {true};
    // The deletion goes through another object while cad stays alive, so the checks below also
    // prove that ContaDoTipo sees changes made elsewhere.
    ASSERT_TRUE(TContasEmail(*b.dm).Exclui(4));
    EXPECT_EQ(cad.ContaDoTipo(QStringLiteral("tpBoleto")), kContaEmailPadrao);
    EXPECT_EQ(cad.ContaDoTipo(QStringLiteral("tpPagtosCli")), kContaEmailPadrao);
    EXPECT_EQ(cad.ContaDoTipo(QStringLiteral("tpSAT")), kContaEmailUsuario); // untouched
}

// Opened for a kind it shows that kind's row; opened without one it shows the first. Closing
// after an edit asks, and No leaves the row as stored; "Salvar" stores the account chosen.
TEST_F(EmailJanelas, JanelaDePadroesAbreNoTipoEPerguntaAoSair)
{
    {
        // j owns the dialog and w only borrows it, so w is valid just as long as j lives. The
        // inner block destroys this first window before the second one is opened.
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmCadEnvioEmail>(j, QStringLiteral("TFrmCadEnvioEmail"), *b.dm);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->CmbTipo->currentText(), s("ORDEM DE SERVIÇO"));
    }
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCadEnvioEmail>(j, QStringLiteral("TFrmCadEnvioEmail"), *b.dm, nullptr,
                                              {{"tipoEmail", QStringLiteral("tpBoleto")}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CmbTipo->currentText(), s("ENVIO DE BOLETO"));
    EXPECT_EQ(w->DbEdtAssunto->text(), s("BOLETO"));
    // The save button follows the editing state: off for a row just loaded, on from the first
    // typed character.
    EXPECT_FALSE(w->BtnPost2->isEnabled());

    w->DBMemo1->setFocus();
    QTest::keyClicks(w->DBMemo1, QStringLiteral("Segue o boleto"));
    EXPECT_TRUE(w->BtnPost2->isEnabled());
    b.msg.respostas = {false};
    // Closing with a pending edit asks before it gives up the text. The stored row is then read
    // through a new TCadEnvioEmail, so the check rests on the database and not on what the window
    // still holds. The rejected dialog is not destroyed, as j still owns it, and is edited again
    // below.
    w->reject();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações na configuração?")});
    EXPECT_EQ(TCadEnvioEmail(*b.dm).Le(QStringLiteral("tpBoleto"))->sMsg, QString());

    // The account is found by its code, not its caption. QComboBox emits activated only for a
    // choice made by the user, so after setCurrentIndex the signal is emitted by hand; without it
    // a handler on activated would not learn of the new account.
    w->wwDBLookupCombo1->setCurrentIndex(w->wwDBLookupCombo1->findData(kContaEmailUsuario));
    emit w->wwDBLookupCombo1->activated(w->wwDBLookupCombo1->currentIndex());
    DigitaEm(w->DbEdtAssunto, QStringLiteral("seu boleto"));
    w->BtnPost2->click();
    const auto p = *TCadEnvioEmail(*b.dm).Le(QStringLiteral("tpBoleto"));
    EXPECT_EQ(p.sAssunto, QStringLiteral("SEU BOLETO"));
    EXPECT_EQ(p.iCodCta, kContaEmailUsuario);
    EXPECT_FALSE(w->Editando());
}

// "Para:" on opening, by whom the e-mail concerns.
TEST_F(EmailJanelas, DestinatarioAoAbrir)
{
    cliente(10, QStringLiteral("cliente@oficina.com"));
    cliente(11, QStringLiteral("sem-arroba"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_MAIL_FOR) VALUES (3, 'FORNECEDOR', 'vendas@pecas')"));
    // A customer code of -1 stands for no customer. bPicks is the expected result of Abre: true in
    // the cases with a customer, even when that customer's address is unusable, and false in those
    // without one.
    struct Caso {
        TtipoEmails tipo;
        int iCodCli, iCodFor;
        const char* avulso;
        const char* paraDoChamador;
        const char* para;
        bool bPicks;
    } casos[] = {
        {TtipoEmails::tpOS, 10, 0, "", "", "cliente@oficina.com", true},
        {TtipoEmails::tpOS, 11, 0, "", "", "", true},                        // a bad main address is not taken
        {TtipoEmails::tpNFE, -1, 0, "", "nfe@destino.com", "nfe@destino.com", false}, // no customer: the caller's
        {TtipoEmails::tpPedidoProd, -1, 3, "", "", "vendas@pecas", false},   // the supplier's, unchecked
        {TtipoEmails::tpSvOrcAvu, 10, 0, "avulso@x.com", "", "avulso@x.com", true},
    };
    // A new object for each case keeps the kind, codes and loose address of one from reaching the
    // next.
    for (const auto& c : casos) {
        TEnviodeEmail e(*b.dm);
        e.tipoEmail = c.tipo;
        e.iCodCli = c.iCodCli;
        e.iCodFor = c.iCodFor;
        e.sEmailAvulso = QString::fromLatin1(c.avulso);
        TEnviodeEmail::TCampos campos;
        // campos goes in and comes out: Abre gets the caller's recipient in it and replaces it
        // when it finds a better one. In the NF-e case there is neither customer nor supplier, so
        // the address put here survives.
        campos.sPara = QString::fromLatin1(c.paraDoChamador);
        EXPECT_EQ(e.Abre(campos), c.bPicks) << c.para;
        EXPECT_EQ(campos.sPara, QString::fromLatin1(c.para));
    }
}

TEST_F(EmailJanelas, TextoPadraoEQuebrasDeLinha)
{
    b.Sql(QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_ASU_NTO = 'REVISAO', CM_CC = 'cc@x.com', CM_MSG = 'Prezado<br>cliente', "
                         "CM_COD_CTA_EMAIL = 2 WHERE CM_TIP_MAIL = 'tpRevisao'"));
    // With extra text, the standard text comes first, then a line break, then the extra, and
    // "<br>" becomes a newline in both halves. "Prezado<br>cliente" plus "Revisão em
    // 10/05<br>Troca de óleo" therefore gives four lines.
    struct Caso {
        const char* extra;
        const char* msg;
    } casos[] = {
        {"", "Prezado<br>cliente"},                              // without extra text "<br>" stays
        {"Revisão em 10/05<br>Troca de óleo", "Prezado\ncliente\nRevisão em 10/05\nTroca de óleo"},
    };
    for (const auto& c : casos) {
        TEnviodeEmail e(*b.dm);
        e.tipoEmail = TtipoEmails::tpRevisao;
        e.sTextoExtra = s(c.extra);
        TEnviodeEmail::TCampos campos;
        // The results come back in two places: the texts in campos, the account to send from in
        // the object's own iCodCtaEmail.
        e.CarregaPadraoEmail(campos);
        EXPECT_EQ(campos.sMsg, s(c.msg));
        EXPECT_EQ(campos.sAssunto, QStringLiteral("REVISAO"));
        EXPECT_EQ(campos.sCc, QStringLiteral("cc@x.com"));
        EXPECT_EQ(e.iCodCtaEmail, 2);
    }
    // A kind without its row: empty texts, the signed-in user's account.
    b.Sql(QStringLiteral("DELETE FROM TAB_PDR_EMAIL WHERE CM_TIP_MAIL = 'tpGeral'"));
    TEnviodeEmail e(*b.dm);
    e.tipoEmail = TtipoEmails::tpGeral;
    // Starting from another account proves that the fallback really writes iCodCtaEmail; had it
    // been left untouched, 7 would remain.
    e.iCodCtaEmail = 7;
    TEnviodeEmail::TCampos campos;
    e.CarregaPadraoEmail(campos);
    EXPECT_TRUE(campos.sAssunto.isEmpty());
    EXPECT_TRUE(campos.sMsg.isEmpty());
    EXPECT_EQ(e.iCodCtaEmail, kContaEmailUsuario);
}

// "Enviar" stops at the first bad recipient (those before it are already known addresses), and
// at an empty recipient or subject; nothing reaches the sender, nothing is logged.
TEST_F(EmailJanelas, EnviarConfereDestinatariosEAssunto)
{
    struct Caso {
        const char* para;
        const char* assunto;
        const char* aviso;
        TEnviodeEmail::TCampo campo;
    } casos[] = {
        {"um@a.com;;dois@b.com;errado;tres@c.com", "ASSUNTO",
         "O e-mail: errado não é um e-mail valido, favor corrigir antes de encaminhar o e-mail.", TEnviodeEmail::TCampo::Para},
        {" ; ;", "ASSUNTO", "O campo: PARA deve estar preenchido.", TEnviodeEmail::TCampo::Para},
        {"um@a.com", "  ", "O campo: ASSUNTO deve estar preenchido.", TEnviodeEmail::TCampo::Assunto},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TEnviodeEmail e(*b.dm);
        // campo reports which box is to blame. It starts at Nenhum so that the value compared
        // below can only have come from Envia.
        TEnviodeEmail::TCampo campo = TEnviodeEmail::TCampo::Nenhum;
        EXPECT_FALSE(e.Envia({s(c.para), {}, {}, s(c.assunto), {}}, {}, false, &campo));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(campo, c.campo);
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MAIL")).toInt(), 0);
    QStringList conhecidos;
    for (const char* m : {"um@a.com", "dois@b.com", "tres@c.com", "errado"})
        if (b.Valor(QStringLiteral("SELECT COUNT(*) FROM EMAILS WHERE EMAIL = ?"), {QString::fromLatin1(m)}).toInt() > 0)
            conhecidos << QString::fromLatin1(m);
    EXPECT_EQ(conhecidos, (QStringList{QStringLiteral("um@a.com"), QStringLiteral("dois@b.com")}));
}

// Attachments: a missing file is refused with its notice, the same file may go twice, a fixed
// one cannot be removed and a loose one can.
TEST_F(EmailJanelas, AnexosDaJanela)
{
    cliente(10, QStringLiteral("cliente@oficina.com"));
    const QString relatorio = arquivo(QStringLiteral("RELAT.PDF"));
    const QString outro = arquivo(QStringLiteral("FOTO.JPG"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmEnviodeEmail>(j, QStringLiteral("TFrmEnviodeEmail"), *b.dm, nullptr,
                                             {{"tipoEmail", QStringLiteral("tpVnd")}, {"iCodCli", 10}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtPara->text(), QStringLiteral("cliente@oficina.com"));
    EXPECT_EQ(w->EdtAssunto->text(), s("VENDA BALCÃO"));
    EXPECT_FALSE(w->ImgSelEmail->isHidden());
    // The second argument marks the attachment as fixed. The report is fixed and the photo is
    // loose, so the removals below meet both kinds.
    w->AddAnexo(relatorio, true);
    w->AddAnexo(outro, false);
    w->AddAnexo(outro, false);
    w->AddAnexo(b.inst.Caminho(QStringLiteral("NAOEXISTE.PDF")), false);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possivel encontrar o arquivo:") + b.inst.Caminho(QStringLiteral("NAOEXISTE.PDF"))
                                          + s(" . O anexo não foi incluido na mensagem.")});
    // Four calls leave three entries: the report and the photo twice. The missing file adds no
    // row.
    ASSERT_EQ(w->ListAnexos->count(), 3);
    EXPECT_EQ(w->ListAnexos->item(0)->text(), QStringLiteral("RELAT.PDF"));

    b.msg.ditas.clear();
    // The action works on the current row, so the row is set before each trigger. Row 0 is the
    // fixed report and stays; row 2 is the second copy of the photo and goes.
    w->ListAnexos->setCurrentRow(0);
    w->Removeranexo1->trigger();
    w->ListAnexos->setCurrentRow(2);
    w->Removeranexo1->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse anexo não pode ser removido."), s("Anexo foi removido.")}));
    // The list widget shows bare file names while Anexos() holds full paths. Comparing the paths
    // shows that the removal also reached the attachments behind the list, and took one copy of
    // the photo rather than both.
    QStringList caminhos;
    for (const TAnexo* a : w->Anexos())
        caminhos << a->caminho;
    EXPECT_EQ(caminhos, (QStringList{relatorio, outro}));
}

// A caller without a customer that knows the receiver keeps its address, and the pickers go.
TEST_F(EmailJanelas, ChamadorSemClienteComEndereco)
{
    QDialog* aberta = nullptr;
    QString para;
    // Starts at true, the value the test rejects, so a callback that never ran cannot pass for
    // hidden pickers.
    bool bPicks = true;
    // Registered before AbreJanela, which does not return until the window is closed. The callback
    // must therefore read the widgets while they are on screen and then reject the window itself.
    // Outside it, aberta is only compared with null, as the dialog may be gone by then.
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* w) {
        aberta = w;
        para = w->EdtPara->text();
        bPicks = w->ImgSelEmail->isVisible() || w->Image2->isVisible() || w->Image4->isVisible();
        w->reject();
    });
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpNFE;
    pedido.iCodCli = -1;
    pedido.sPara = QStringLiteral("receptor@empresa.com");
    pedido.anexos = {{arquivo(QStringLiteral("NFE.XML")), false}};
    // True comes back although the window was rejected and nothing was sent, so a caller must not
    // read this result as proof of a sent e-mail.
    EXPECT_TRUE(TEnviodeEmail::AbreJanela(*b.dm, nullptr, pedido));
    EXPECT_NE(aberta, nullptr);
    EXPECT_EQ(para, QStringLiteral("receptor@empresa.com"));
    EXPECT_FALSE(bPicks);
}

// The pick pictures open the customer's address picker: its grid lists the record's addresses and
// contacts, a blank or bad one is refused there, and the one chosen joins "Para:" or replaces a
// copy box; another address typed in the picker is checked and becomes a known one.
TEST_F(EmailJanelas, SeletorDeEnderecosDoCliente)
{
    // The blank SPED address still gets its row in the picker, which gives the test a row to be
    // refused.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_CLI, CM_MAIL2_CLI, CM_MAIL_SPED) "
                         "VALUES (10, 'JOSE', 'jose@oficina.com', 'jose2@casa.com', '')"));
    // A contact's address is listed just as registered: "maria@x" appears in the grid without
    // being checked.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_MAIL) VALUES (1, 10, 'MARIA', 'maria@x')"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmEnviodeEmail>(j, QStringLiteral("TFrmEnviodeEmail"), *b.dm, nullptr,
                                             {{"tipoEmail", QStringLiteral("tpOS")}, {"iCodCli", 10}});
    ASSERT_TRUE(w);
    ASSERT_EQ(w->EdtPara->text(), QStringLiteral("jose@oficina.com"));

    // Keyed by the label in the first column, so the comparison does not depend on the order of
    // the rows.
    QMap<QString, QString> grade;
    // Has to be in place before the click on the picture, because that click returns only when the
    // picker has closed. Rows are looked up by label for the same reason the grid is compared as a
    // map.
    QuandoAbrir<TFrmSelEmailCliente>([&](TFrmSelEmailCliente* p) {
        for (int i = 0; i < p->DBGrid1->rowCount(); ++i)
            grade.insert(p->DBGrid1->item(i, 0)->text(), p->DBGrid1->item(i, 1)->text());
        for (int i = 0; i < p->DBGrid1->rowCount(); ++i)
            if (p->DBGrid1->item(i, 0)->text() == QStringLiteral("E-MAIL SPED"))
                p->DBGrid1->setCurrentCell(i, 1);
        p->Button1->click(); // blank: refused, the picker stays
        for (int i = 0; i < p->DBGrid1->rowCount(); ++i)
            if (p->DBGrid1->item(i, 0)->text() == QStringLiteral("E-MAIL 2"))
                p->DBGrid1->setCurrentCell(i, 1);
        // The accepted choice closes the picker, so it has to be the last step of the callback.
        p->Button1->click();
    });
    w->ImgSelEmail->click();
    EXPECT_EQ(grade, (QMap<QString, QString>{{QStringLiteral("E-MAIL 1"), QStringLiteral("jose@oficina.com")},
                                             {QStringLiteral("E-MAIL 2"), QStringLiteral("jose2@casa.com")},
                                             {QStringLiteral("E-MAIL SPED"), QString()},
                                             {QStringLiteral("MARIA"), QStringLiteral("maria@x")}}));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A linha selecionada não tem o campo e-mail preenchido.")});
    EXPECT_EQ(w->EdtPara->text(), QStringLiteral("jose@oficina.com;jose2@casa.com"));

    b.msg.ditas.clear();
    // The first Return is refused and leaves the picker open, so a second address can be typed in
    // the same visit; the second Return accepts it and closes the picker.
    QuandoAbrir<TFrmSelEmailCliente>([&](TFrmSelEmailCliente* p) {
        DigitaEm(p->wwDBLookupCombo1, QStringLiteral("semarroba"));
        QTest::keyClick(p->wwDBLookupCombo1, Qt::Key_Return);
        DigitaEm(p->wwDBLookupCombo1, QStringLiteral("contador@escritorio.com"));
        QTest::keyClick(p->wwDBLookupCombo1, Qt::Key_Return);
    });
    w->Image2->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O texto digitado (semarroba) não é um endereço de e-mail válido")});
    EXPECT_EQ(w->DbLookCC->text(), QStringLiteral("contador@escritorio.com"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM EMAILS WHERE EMAIL = 'contador@escritorio.com'")).toInt(), 1);

    // The supplier's twin lists its two addresses and no contacts.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_MAIL_FOR, CM_MAIL_SPED) "
                         "VALUES (3, 'PECAS SA', 'vendas@pecas.com', 'sped@pecas.com')"));
    QString sNome;
    QList<TSelEmail::TEndereco> enderecos;
    // The second constructor argument switches from customers to suppliers. Name and addresses are
    // returned through the two reference arguments.
    TSelEmail(*b.dm, true).Le(3, sNome, enderecos);
    EXPECT_EQ(sNome, QStringLiteral("PECAS SA"));
    QStringList linhas;
    for (const auto& e : enderecos)
        linhas << e.sContato + QLatin1Char('=') + e.sEmail;
    // Sorted because the order of the addresses is not what is being checked.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("E-MAIL 1=vendas@pecas.com"), QStringLiteral("E-MAIL SPED=sped@pecas.com")}));

    // Closed without a choice: nothing changes.
    QuandoAbrir<TFrmSelEmailCliente>([](TFrmSelEmailCliente* p) { p->reject(); });
    w->Image4->click();
    EXPECT_EQ(w->DbLookCCo->text(), QString());
}

// The sent list: each filter alone, the subject by its beginning in any case, values that hold
// quotes taken as text.
TEST_F(EmailJanelas, ControleFiltra)
{
    const QDate d(2016, 2, 10);
    envio(1, d, QStringLiteral("tpNFE"), QStringLiteral("NF-e 123"), QStringLiteral("fiscal@cliente.com"));
    envio(2, d, QStringLiteral("tpOS"), QStringLiteral("nf da os"), QStringLiteral("ana@cliente.com"), QStringLiteral("SISTEMA"));
    envio(3, d, QStringLiteral("tpOS"), QStringLiteral("ORDEM NF"), QStringLiteral("bia@x.com"), QStringLiteral("JOAO"),
          QStringLiteral("financeiro@oficina.com"));
    envio(4, d.addMonths(1), QStringLiteral("tpOS"), QStringLiteral("NF MARCO"), QStringLiteral("ana@cliente.com"));
    envio(5, d, QStringLiteral("tpNFSe"), QStringLiteral("D'AVILA"), QStringLiteral("o'brien@x.com"));
    envio(6, d, QStringLiteral("tpNFSE"), QStringLiteral("NFS"), QStringLiteral("c@x.com"));
    envio(7, d, QStringLiteral("tpOutro"), QStringLiteral("OUTRO"), QStringLiteral("c@x.com"));
    TCtrEnvEmail ctr(*b.dm);
    struct Caso {
        const char* tipo;
        const char* usuario;
        const char* assunto;
        const char* destino;
        const char* envio;
        QList<int> codigos;
    } casos[] = {
        {"Todos", "TODOS", "", "", "", {1, 2, 3, 5, 6, 7}},
        {"Todos", "TODOS", "NF", "", "", {1, 2, 6}},
        {"ORDEM DE SERVIÇO", "TODOS", "", "", "", {2, 3}},
        {"NFS-e", "TODOS", "", "", "", {5, 6}},
        {"Todos", "SISTEMA", "", "", "", {2}},
        {"Todos", "TODOS", "", "ana", "", {2}},
        {"Todos", "TODOS", "", "", "finan", {3}},
        {"Todos", "TODOS", "D'AV", "o'b", "", {5}},
        {"Todos", "TODOS", "N_-", "", "", {1}},
    };
    for (const auto& c : casos) {
        TCtrEnvEmail::TFiltro f;
        f.sTipo = s(c.tipo);
        f.sUsuario = s(c.usuario);
        f.sAssunto = s(c.assunto);
        f.sDestino = s(c.destino);
        f.sEnvio = s(c.envio);
        TCtrEnvEmail::PeriodoDoMes(2016, 2, f.dataIni, f.dataFim);
        QList<int> codigos;
        for (const auto& e : ctr.Filtra(f))
            codigos << e.iCodigo;
        // The order in which Filtra returns the rows is not under test here, so the codes are
        // sorted before the comparison.
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos) << c.tipo << " " << c.assunto << " " << c.destino;
    }
    QDate ini, fim;
    // February of a leap year shows that the last day is worked out from the calendar: 2016 ends
    // it on the 29th.
    TCtrEnvEmail::PeriodoDoMes(2016, 2, ini, fim);
    EXPECT_EQ(ini, QDate(2016, 2, 1));
    EXPECT_EQ(fim, QDate(2016, 2, 29));
    EXPECT_EQ(ctr.CarregaUsuariosDoEnvio(), (QStringList{QStringLiteral("TODOS"), QStringLiteral("SISTEMA"), QStringLiteral("JOAO")}));
}

TEST_F(EmailJanelas, ControleTiposEAnexos)
{
    // Two stored names share the caption "NFS-e", and a name that is not known gives an empty
    // caption instead of failing.
    struct Caso {
        const char* logado;
        const char* tipo;
    } casos[] = {{"tpOS", "ORDEM DE SERVIÇO"}, {"tpSvOrcAvu", "ORÇ DE SERVIÇO AVULSO"}, {"tpNFSe", "NFS-e"},
                 {"tpNFSE", "NFS-e"},      {"tpRevisao", "AVISO DE REVISÃO"},          {"tpDesconhecido", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TCtrEnvEmail::Tipo(QString::fromLatin1(c.logado)), s(c.tipo)) << c.logado;
    // This caption differs from the "ORÇ DE SERVIÇO AVULSO" that Tipo gives for the same kind, so
    // the two functions are not exact inverses and a caption need not survive the round trip.
    EXPECT_EQ(TCtrEnvEmail::DevolveTipoEmail(s("ORÇ DE SERVIÇO NÃO CLIENTE")), QStringLiteral("tpSvOrcAvu"));
    EXPECT_EQ(TCtrEnvEmail::DevolveTipoEmail(s("Todos")), QString());
    // Every entry of the kind filter but "Todos" stands for a kind.
    for (const QString& entrada : TCtrEnvEmail::CarregaTiposEmail().mid(1))
        EXPECT_FALSE(TCtrEnvEmail::DevolveTipoEmail(entrada).isEmpty()) << entrada.toStdString();

    const QDate hoje = b.dm->DataServidor();
    envio(1, hoje, QStringLiteral("tpOS"), QStringLiteral("OS 1"), QStringLiteral("a@b.com"));
    // One day before the first of the month is the last day of the previous one, in January too.
    // The row falls just outside the opening period and comes in once "De" is moved back a day.
    envio(2, QDate(hoje.year(), hoje.month(), 1).addDays(-1), QStringLiteral("tpOS"), QStringLiteral("MES PASSADO"),
          QStringLiteral("a@b.com"));
    // The paths are only listed, never opened, so no such files are needed on disk.
    for (int i = 1; i <= 3; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_ANE_XOS_ENV (CM_COD_ANE_XOS, CM_COD_ENV_MAIL, CM_CMH_ANE_XO) VALUES (?, 1, ?)"),
              {i, QStringLiteral("/tmp/anexo%1.pdf").arg(i)});
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCtrEnvEmail>(j, QStringLiteral("TFrmCtrEnvEmail"), *b.dm);
    ASSERT_TRUE(w);
    // On opening: this month up to today.
    EXPECT_EQ(w->datapickini->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(w->Datapickfim->date(), hoje);
    ASSERT_EQ(w->Lista().size(), 1);
    EXPECT_EQ(w->DbGridHist->model()->index(0, 2).data().toString(), s("ORDEM DE SERVIÇO"));
    EXPECT_EQ(w->GridAnexos->count(), 3);
    EXPECT_EQ(w->EdtCC->text(), QStringLiteral("cc@x.com"));

    // Ordered by a column title, the details still follow the row under the cursor.
    envio(3, hoje, QStringLiteral("tpVnd"), QStringLiteral("VENDA 2"), QStringLiteral("c@d.com"));
    // The row was inserted behind the window's back, so the list has to be filtered again before
    // it can show it.
    w->Filtra();
    ASSERT_EQ(w->Lista().size(), 2);
    // Column 3 is the subject; descending puts "VENDA 2" above "OS 1". Message 3 has no
    // attachments and message 1 has three, so the counts below come out right only if the details
    // are looked up through the sorted view and not by the position in the unsorted list.
    w->DbGridHist->sortByColumn(3, Qt::DescendingOrder);
    w->DbGridHist->setCurrentIndex(w->DbGridHist->model()->index(0, 0));
    EXPECT_EQ(w->DbGridHist->model()->index(0, 3).data().toString(), QStringLiteral("VENDA 2"));
    EXPECT_EQ(w->GridAnexos->count(), 0);
    w->DbGridHist->setCurrentIndex(w->DbGridHist->model()->index(1, 0));
    EXPECT_EQ(w->GridAnexos->count(), 3);

    // A "De" after "até" is refused and undone.
    const QDate ini = w->datapickini->date();
    // Tomorrow is later than the end date, which still stands at today. The change handler is
    // called by hand, since the date was set from code and not by leaving the box.
    w->datapickini->setDate(hoje.addDays(1));
    w->datapickiniChange();
    EXPECT_EQ(b.msg.Textos().last(), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(w->datapickini->date(), ini);

    // Enter in a date box goes to the list; leaving the box takes the new date.
    w->datapickini->setFocus();
    // The start is the first of the month, so one day earlier is the previous month's last day.
    // The focus has to be in the box beforehand, because it is losing it that applies the date.
    w->datapickini->setDate(ini.addDays(-1));
    QTest::keyClick(w->datapickini, Qt::Key_Return);
    EXPECT_TRUE(w->DbGridHist->hasFocus());
    EXPECT_EQ(w->Lista().size(), 3); // last month's last day too
    // The month box counts from 0 for January, hence the + 1 against QDate's 1 to 12. It follows
    // the new start date.
    EXPECT_EQ(w->CmbBoxMes->currentIndex() + 1, ini.addDays(-1).month());
}

} // namespace

// ---- sending through the window, against a real SMTP server on 127.0.0.1 ----------------------

namespace {

class EmailJanelasEnvio : public EmailJanelas {
protected:
    void SetUp() override
    {
        // Has to be set before a send, so that the TLS client accepts the certificate of the local
        // test server.
        Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
        // The signed-in user is the one the log records: MARIA is read back from CM_USER_ENV after
        // the send.
        b.dm->iCodLogado = 7;
        b.dm->sLogado = QStringLiteral("MARIA");
        cliente(10, QStringLiteral("cliente@oficina.com"));
    }
    // The order's standard text sends through the named account 3, on the server.
    void contaDaOs(const TServidorSmtp& srv, const QString& senha)
    {
        // The server must already be listening, as its port goes into the account row. The
        // password is stored through Instalacao::Cifra, the form the account table holds. The code
        // is always 3, so a second call needs the earlier row deleted first.
        b.Sql(QStringLiteral("INSERT INTO TAB_CTAS_EMAIL (CM_COD_CTA_EMAIL, CM_NOME_CTA, CM_MAIL, CM_USR_MAIL, CM_SMTP, "
                             "CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) VALUES (3, 'oficina', 'loja@oficina.test', "
                             "'loja@oficina.test', '127.0.0.1', ?, 'S', ?)"),
              {QString::number(srv.Porta()), Instalacao::Cifra(senha)});
        b.Sql(QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_ASU_NTO = 'SUA ORDEM DE SERVICO', CM_MSG = 'Segue a OS.', "
                             "CM_COD_CTA_EMAIL = 3 WHERE CM_TIP_MAIL = 'tpOS'"));
    }
    TFrmEnviodeEmail* abre(std::unique_ptr<QDialog>& j)
    {
        return MostraJanela<TFrmEnviodeEmail>(j, QStringLiteral("TFrmEnviodeEmail"), *b.dm, nullptr,
                                              {{"tipoEmail", QStringLiteral("tpOS")}, {"iCodCli", 10}});
    }
};

TEST_F(EmailJanelasEnvio, EnviaPelaContaDoTipoERegistra)
{
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    contaDaOs(srv, SenhasTeste::SenhaTexto("smtp"));
    // The length is given explicitly: nine bytes up to the line break plus three that are not text
    // make 12. They make this a binary attachment rather than plain text.
    const QString os = arquivo(QStringLiteral("OS_15.PDF"), QByteArray("%PDF-1.4\n\x01\x02\xff", 12));
    const QString foto = arquivo(QStringLiteral("FOTO.JPG"), "jpeg");
    std::unique_ptr<QDialog> j;
    auto* w = abre(j);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtAssunto->text(), QStringLiteral("SUA ORDEM DE SERVICO"));
    w->AddAnexo(os, false);
    w->AddAnexo(foto, false);
    // The empty entry between the semicolons must reach neither the server nor the log: the
    // envelope has two recipients and CM_PARA_MAIL holds them with a single semicolon.
    DigitaEm(w->EdtPara, QStringLiteral("cliente@oficina.com;;dono@oficina.com"));
    // The send is finished when click returns, so the notice, the server's messages and the log
    // can be checked straight away.
    w->BtnEnviar->click();

    EXPECT_EQ(b.msg.Textos().last(), s("O e-mail foi enviado com sucesso."));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas[0].tls);
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"cliente@oficina.com", "dono@oficina.com"}));
    EXPECT_TRUE(recebidas[0].dados.contains("Segue a OS."));
    const QVariantMap log = b.Linha(QStringLiteral("SELECT * FROM TAB_ENV_MAIL"));
    EXPECT_EQ(log.value(QStringLiteral("CM_TIP_ENV")).toString(), QStringLiteral("tpOS"));
    EXPECT_EQ(log.value(QStringLiteral("CM_PARA_MAIL")).toString(), QStringLiteral("cliente@oficina.com;dono@oficina.com"));
    EXPECT_EQ(log.value(QStringLiteral("CM_ASU_NTO")).toString(), QStringLiteral("SUA ORDEM DE SERVICO"));
    EXPECT_EQ(log.value(QStringLiteral("CM_USER_ENV")).toString(), QStringLiteral("MARIA"));
    const int iCod = log.value(QStringLiteral("CM_COD_ENV_MAIL")).toInt();
    // The log keeps the full paths, in the order in which the files were attached.
    EXPECT_EQ(TCtrEnvEmail(*b.dm).Anexos(iCod), (QStringList{os, foto}));
    // The recipients are known addresses now.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM EMAILS WHERE EMAIL = 'dono@oficina.com'")).toInt(), 1);
}

// A refused send leaves the window open with what the user typed, and nothing logged: a wrong
// password, and an attachment that went from the disk after it was added.
TEST_F(EmailJanelasEnvio, EnvioRecusadoDeixaAJanelaComoEstava)
{
    // A null password means the right one is used, so in the second case the missing attachment is
    // the only reason to fail.
    struct Caso {
        const char* nome;
        const char* senha;
        bool bApagaAnexo;
    } casos[] = {{"senha errada", "errada", false}, {"anexo sumiu", nullptr, true}};
    for (const auto& c : casos) {
        // contaDaOs inserts account 3 on every turn, and each turn has its own server and port, so
        // the row of the previous case has to go first.
        b.Sql(QStringLiteral("DELETE FROM TAB_CTAS_EMAIL"));
        TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
        ASSERT_TRUE(srv.Ouvindo());
        contaDaOs(srv, c.senha ? QString::fromLatin1(c.senha) : SenhasTeste::SenhaTexto("smtp"));
        const QString anexo = arquivo(QStringLiteral("OS.PDF"));
        std::unique_ptr<QDialog> j;
        auto* w = abre(j);
        ASSERT_TRUE(w);
        w->AddAnexo(anexo, false);
        // Deleted only after AddAnexo, which would have refused a file that was already missing;
        // this way the loss is met at send time.
        if (c.bApagaAnexo)
            QFile::remove(anexo);
        // Replaces the standard subject, so the check after the refusal tells the user's own text
        // from a reloaded standard one.
        DigitaEm(w->EdtAssunto, QStringLiteral("OS 15"));
        // Cleared right before the click, so the notices checked below come from this send alone.
        b.msg.ditas.clear();
        w->BtnEnviar->click();
        EXPECT_TRUE(w->isVisible()) << c.nome;
        EXPECT_NE(w->result(), QDialog::Accepted) << c.nome;
        EXPECT_FALSE(b.msg.Textos().contains(s("O e-mail foi enviado com sucesso."))) << c.nome;
        EXPECT_FALSE(b.msg.Textos().isEmpty()) << c.nome; // the sender said why
        EXPECT_EQ(w->EdtPara->text(), QStringLiteral("cliente@oficina.com")) << c.nome;
        EXPECT_EQ(w->EdtAssunto->text(), QStringLiteral("OS 15")) << c.nome;
        // The attachment stays listed even when its file is gone from the disk: a failed send does
        // not tidy the list.
        EXPECT_EQ(w->ListAnexos->count(), 1) << c.nome;
        EXPECT_TRUE(srv.Mensagens().isEmpty()) << c.nome;
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENV_MAIL")).toInt(), 0) << c.nome;
    }
}

} // namespace
