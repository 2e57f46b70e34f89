// The shared prompts and small dialogs: each window driven offscreen by objectName, the answers
// reaching the main module's fields, the same prompts answered from a script, the support lock
// and the initial vehicle-kind question writing its rows.
#include "database/Colunas.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/FrmAguarde.h"
#include "ui/FrmData.h"
#include "ui/FrmDataHora.h"
#include "ui/FrmInformePercentual.h"
#include "ui/FrmInformeValor.h"
#include "ui/FrmMsgLetra.h"
#include "ui/FrmPergVec.h"
#include "ui/FrmQtd.h"
#include "ui/FrmSenhaInt.h"
#include "ui/Mensagens.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Digita(QLineEdit* e, const QString& texto)
{
    e->clear();
    QTest::keyClicks(e, texto);
}

bool Disse(const TMensagensRoteiro& msg, TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
    for (const auto& d : msg.ditas)
        if (d.tipo == tipo && d.titulo == titulo && d.texto == texto)
            return true;
    return false;
}

// A main module without databases, for the prompts that need none.
struct TModulo {
    TMensagensRoteiro msg;
    TDMPrincipal dm{msg};
};

} // namespace

TEST(Editores, MoneyIsReadWithCommaDecimalsAndThousandGroups)
{
    const struct {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {
        {"1.234,56", true, 1234.56}, {"1234,5", true, 1234.5}, {"1.234.567,89", true, 1234567.89},
        {",5", true, 0.5},           {"-12,30", true, -12.3},  {"", true, 0},
        {"7", true, 7},              {"1.5", false, 0},        {"1,2,3", false, 0},
        {"12.34", false, 0},         {"-", false, 0},          {"abc", false, 0},
    };
    for (const auto& c : casos) {
        double v = -99;
        EXPECT_EQ(TEditValor::Converte(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
    }
    EXPECT_EQ(TEditValor::Formata(1234567.5, 2, true), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(TEditValor::Formata(1234.5, 2, false), QStringLiteral("1234,50"));
    // Money's half cent goes away from zero on the decimal typed, in what is shown and what is
    // read alike; another number of decimals keeps plain rounding.
    const std::pair<double, const char*> meios[] = {{1.005, "1,01"}, {10.075, "10,08"}, {0.285, "0,29"},
                                                    {-1.005, "-1,01"}, {-10.075, "-10,08"}, {-0.285, "-0,29"}};
    for (const auto& [valor, texto] : meios) {
        EXPECT_EQ(TEditValor::Formata(valor, 2, false), QString::fromLatin1(texto)) << valor;
        TEditValor edt;
        edt.setText(QString::number(valor, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
        double lido = 0;
        ASSERT_TRUE(edt.LeValor(lido)) << valor;
        EXPECT_EQ(TEditValor::Formata(lido, 2, false), QString::fromLatin1(texto)) << valor;
    }
    EXPECT_EQ(TEditValor::Formata(2.5, 0, false), QStringLiteral("3"));
}

TEST(Dialogos, ValueAndPercentagePromptsEnterEscAndInvalidInput)
{
    const struct {
        bool percentual;
        double sugerido;
        const char* inicio;
        const char* digitado; // null: nothing typed
        Qt::Key tecla;
        bool fecha;
        double valor;
    } casos[] = {
        {false, 1234.5, "1.234,50", "1.234,56", Qt::Key_Return, true, 1234.56},
        {false, 12.5, "12,50", "1,999", Qt::Key_Enter, true, 2.0},
        {false, 12.5, "12,50", "1.5", Qt::Key_Return, false, 0},
        {false, 99, "99,00", nullptr, Qt::Key_Escape, true, 0},
        {false, 99, "99,00", nullptr, Qt::Key_Return, true, 99},
        {true, 10, "10,00", "12,5", Qt::Key_Return, true, 12.5},
        {true, 10, "10,00", "150", Qt::Key_Return, false, 0},
        {true, 10, "10,00", "-1", Qt::Key_Return, false, 0},
        // Past the range by a decimal the box does not keep: refused, never rounded into it.
        {true, 10, "10,00", "100,001", Qt::Key_Return, false, 0},
        {true, 10, "10,00", "-0,001", Qt::Key_Return, false, 0},
        {true, 10, "10,00", "100,00", Qt::Key_Return, true, 100},
        {true, 10, "10,00", nullptr, Qt::Key_Escape, true, 0},
    };
    for (const auto& c : casos) {
        TModulo m;
        std::unique_ptr<TFrmInformeValor> frm(c.percentual ? new TFrmInformePercentual(m.dm) : new TFrmInformeValor(m.dm));
        frm->dValorSugest = c.sugerido;
        frm->show();
        EXPECT_EQ(frm->windowTitle(), c.percentual ? QStringLiteral("INFORME O PERCENTUAL") : QStringLiteral("INFORME O VALOR"));
        auto* edt = frm->findChild<QLineEdit*>(QStringLiteral("EdtValor"));
        ASSERT_NE(edt, nullptr);
        EXPECT_EQ(edt->text(), QString::fromLatin1(c.inicio));
        if (c.digitado)
            Digita(edt, QString::fromLatin1(c.digitado));
        QTest::keyClick(edt, c.tecla);
        EXPECT_EQ(frm->isVisible(), !c.fecha) << c.digitado;
        if (c.fecha) {
            EXPECT_EQ(frm->result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(frm->dValorInformado, c.valor) << c.digitado;
            EXPECT_TRUE(m.msg.ditas.isEmpty());
        } else {
            ASSERT_EQ(m.msg.ditas.size(), 1) << c.digitado;
            EXPECT_EQ(m.msg.ditas[0].tipo, TTipoMensagem::Informacao);
            EXPECT_EQ(m.msg.ditas[0].titulo, QStringLiteral("Aviso"));
            EXPECT_EQ(m.msg.ditas[0].texto, QStringLiteral("Valor incorreto."));
        }
    }
}

TEST(Dialogos, DevolveValorLeavesTheAnswerInTheModule)
{
    TModulo m;
    m.msg.valores = {7.5};
    EXPECT_EQ(m.dm.DevolveValor(3), std::optional<double>(7.5));
    EXPECT_DOUBLE_EQ(m.dm.dValorInformado, 7.5);
    EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Pergunta, QStringLiteral("INFORME O VALOR"), QStringLiteral("3,00")));
    // Left with Esc: no value (0 in the module), whatever was suggested or answered before.
    EXPECT_EQ(m.dm.DevolvePercentual(40), std::nullopt);
    EXPECT_DOUBLE_EQ(m.dm.dValorInformado, 0);

    // The same through the screen's dialogs.
    TMensagensTela tela;
    TDMPrincipal dm(tela);
    QuandoAbrir<TFrmInformeValor>([](TFrmInformeValor* f) {
        Digita(f->EdtValor, QStringLiteral("8,25"));
        QTest::keyClick(f->EdtValor, Qt::Key_Return);
    });
    EXPECT_EQ(dm.DevolveValor(1), std::optional<double>(8.25));
    EXPECT_DOUBLE_EQ(dm.dValorInformado, 8.25);
    QuandoAbrir<TFrmInformePercentual>([](TFrmInformePercentual* f) { QTest::keyClick(f->EdtValor, Qt::Key_Escape); });
    EXPECT_EQ(dm.DevolvePercentual(50), std::nullopt);
    EXPECT_DOUBLE_EQ(dm.dValorInformado, 0);
    // A typed 0 is a value, told apart from the cancel.
    QuandoAbrir<TFrmInformeValor>([](TFrmInformeValor* f) {
        Digita(f->EdtValor, QStringLiteral("0"));
        QTest::keyClick(f->EdtValor, Qt::Key_Return);
    });
    EXPECT_EQ(dm.DevolveValor(5), std::optional<double>(0));
}

TEST(Dialogos, PromptsRefuseWhatNoValueColumnKeeps)
{
    const QString maximo = s(" (máximo 9.999.999.999.999.999,99).");
    // Typed in the value prompt: the prompt stays, and says what does not fit.
    for (const char* digitado : {"100000000000000000000", "93.000.000.000.000.000"}) {
        TModulo m;
        TFrmInformeValor frm(m.dm);
        frm.show();
        Digita(frm.EdtValor, QString::fromLatin1(digitado));
        QTest::keyClick(frm.EdtValor, Qt::Key_Return);
        EXPECT_TRUE(frm.isVisible()) << digitado;
        EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"),
                          s("O valor %1 não cabe no campo Valor").arg(QString::fromLatin1(digitado)) + maximo))
            << m.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_DOUBLE_EQ(frm.dValorInformado, 0);
    }
    // The quantity prompt, the same.
    {
        TModulo m;
        TFrmQtd frm(m.dm);
        frm.show();
        Digita(frm.EdtQtd, QStringLiteral("99999999999999999999"));
        QTest::keyClick(frm.EdtQtd, Qt::Key_Return);
        EXPECT_TRUE(frm.isVisible());
        EXPECT_EQ(m.msg.Textos(), QStringList{s("O valor 99999999999999999999 não cabe no campo Quantidade") + maximo});
    }
    // Answered from a script: the refused value is told and the next one taken.
    TModulo m;
    m.msg.valores = {1e20, 12.5};
    EXPECT_EQ(m.dm.DevolveValor(0), std::optional<double>(12.5));
    EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), s("O valor 1e+20 não cabe no campo Valor") + maximo));
    m.msg.valores = {150, 40};
    EXPECT_EQ(m.dm.DevolvePercentual(0), std::optional<double>(40));
    EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Valor incorreto.")));

    // The money editor told of another column takes only what that one keeps.
    Colunas::TColuna aliquota;
    aliquota.sNome = QStringLiteral("CM_VAL_ALQ");
    aliquota.tipo = Colunas::TTipo::Decimal;
    aliquota.iBytes = 4;
    aliquota.iPrecisao = 9;
    aliquota.iEscala = 2;
    TEditValor edt;
    edt.DefineColuna(aliquota);
    double v = 0;
    edt.setText(QStringLiteral("9.999.999,99"));
    EXPECT_TRUE(edt.LeValor(v));
    EXPECT_DOUBLE_EQ(v, 9999999.99);
    edt.setText(QStringLiteral("10.000.000"));
    EXPECT_FALSE(edt.LeValor(v));
    EXPECT_EQ(edt.Recusa(s("Alíquota")), s("O valor 10.000.000 não cabe no campo Alíquota (máximo 9.999.999,99)."));
    edt.setText(QStringLiteral("1.5"));
    EXPECT_EQ(edt.Recusa(s("Alíquota")), QStringLiteral("Valor incorreto."));
}

TEST(Dialogos, DatePromptsStartAtTheServerDateAndGiveTheChosenText)
{
    TTesteBanco b;
    const QDate hoje = b.dm->DataServidor();
    b.msg.datas = {QDateTime(QDate(2026, 3, 1), QTime(0, 0))};
    EXPECT_EQ(b.dm->DevolveData(QStringLiteral("VENCIMENTO")), QStringLiteral("01/03/2026"));
    EXPECT_EQ(b.dm->DataInformada.date(), QDate(2026, 3, 1));
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Pergunta, QStringLiteral("VENCIMENTO"), hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // Cancelled: empty, and the field keeps its last value.
    EXPECT_EQ(b.dm->DevolveData(QStringLiteral("VENCIMENTO")), QString());
    EXPECT_EQ(b.dm->DataInformada.date(), QDate(2026, 3, 1));

    b.msg.datas = {QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5))};
    EXPECT_EQ(b.dm->DevolveDataHora(), QStringLiteral("14/12/2026 10:30:05"));
    EXPECT_EQ(b.dm->DataInformada.date(), QDate(2026, 12, 14));
    EXPECT_EQ(b.dm->HoraInformada.time(), QTime(10, 30, 5));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(hoje.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')));
    EXPECT_EQ(b.dm->DevolveDataHora(), QString());
}

TEST(Dialogos, DateWindowsTakeEnterAndCancelOnEsc)
{
    TMensagensTela tela;
    TDMPrincipal dm(tela);
    QuandoAbrir<TFrmData>([](TFrmData* f) {
        EXPECT_EQ(f->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("VENCIMENTO"));
        EXPECT_EQ(f->DatePick->date(), QDate::currentDate()); // no server here: the PC's date
        f->DatePick->setDate(QDate(2026, 12, 14));
        QTest::keyClick(f->findChild<QWidget*>(QStringLiteral("DatePick")), Qt::Key_Return);
    });
    EXPECT_EQ(dm.DevolveData(QStringLiteral("VENCIMENTO")), QStringLiteral("14/12/2026"));
    QuandoAbrir<TFrmData>([](TFrmData* f) { QTest::keyClick(f->DatePick, Qt::Key_Escape); });
    EXPECT_EQ(dm.DevolveData(QStringLiteral("VENCIMENTO")), QString());

    bool abertaAposData = false;
    QuandoAbrir<TFrmDataHora>([&abertaAposData](TFrmDataHora* f) {
        f->DataPick->setDate(QDate(2026, 12, 14));
        QTest::keyClick(f->findChild<QWidget*>(QStringLiteral("DataPick")), Qt::Key_Return);
        abertaAposData = f->isVisible() && f->focusWidget() == f->HoraPick;
        f->HoraPick->setTime(QTime(10, 30, 5));
        QTest::keyClick(f->findChild<QWidget*>(QStringLiteral("HoraPick")), Qt::Key_Return);
    });
    EXPECT_EQ(dm.DevolveDataHora(), QStringLiteral("14/12/2026 10:30:05"));
    EXPECT_TRUE(abertaAposData);
    QuandoAbrir<TFrmDataHora>([](TFrmDataHora* f) { QTest::keyClick(f->HoraPick, Qt::Key_Escape); });
    EXPECT_EQ(dm.DevolveDataHora(), QString());
}

TEST(Dialogos, QuantityPromptChecksWhatIsTyped)
{
    const struct {
        const char* digitado;
        const char* aviso; // null: accepted
    } casos[] = {
        {"1,5", nullptr},
        {"0", nullptr},
        {"12", nullptr},
        {"1.5", "Quantidade inválida."},
        {"-1", "Quantidade inválida."},
        {"1,5,2", "Quantidade inválida."},
        {"abc", "Quantidade inválida."},
        {"", "Quantidade deve ser preenchida."},
        {"   ", "Quantidade deve ser preenchida."},
    };
    for (const auto& c : casos) {
        TModulo m;
        TFrmQtd frm(m.dm);
        frm.show();
        auto* edt = frm.findChild<QLineEdit*>(QStringLiteral("EdtQtd"));
        EXPECT_EQ(edt->text(), QStringLiteral("1"));
        EXPECT_EQ(edt->selectedText(), QStringLiteral("1"));
        Digita(edt, QString::fromLatin1(c.digitado));
        QTest::keyClick(edt, Qt::Key_Return);
        if (!c.aviso) {
            EXPECT_FALSE(frm.isVisible()) << c.digitado;
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            EXPECT_EQ(frm.sQtd, QString::fromLatin1(c.digitado));
        } else {
            EXPECT_TRUE(frm.isVisible()) << c.digitado;
            EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QString::fromUtf8(c.aviso))) << c.digitado;
            EXPECT_EQ(edt->selectedText(), edt->text());
        }
    }
    TModulo m;
    TFrmQtd frm(m.dm);
    frm.show();
    EXPECT_FALSE(frm.close()); // the close shortcut is ignored
    EXPECT_TRUE(frm.isVisible());
    QTest::keyClick(frm.EdtQtd, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Rejected);
}

TEST(Dialogos, QuantityGoesToTheTargetsOfItsFlags)
{
    TModulo m;
    m.msg.quantidades = {QStringLiteral("1.5"), QStringLiteral("2,5")};
    EXPECT_TRUE(m.dm.InformaQtd({.bGeral = true}));
    EXPECT_EQ(m.dm.sQtdInseri, QStringLiteral("2,5"));
    EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Quantidade inválida.")));

    QString sQtdInseriEntrada;
    m.msg.quantidades = {QStringLiteral("3")};
    EXPECT_TRUE(m.dm.InformaQtd({.bNf = true, .sQtdJanela = &sQtdInseriEntrada}));
    EXPECT_EQ(sQtdInseriEntrada, QStringLiteral("3"));
    EXPECT_EQ(m.dm.sQtdInseri, QStringLiteral("2,5"));

    // Cancelled: nothing written.
    EXPECT_FALSE(m.dm.InformaQtd({.bGeral = true}));
    EXPECT_EQ(m.dm.sQtdInseri, QStringLiteral("2,5"));
}

TEST(Dialogos, LetterIsDrawnFromTheAlphabetWithoutBOWY)
{
    const QString alfabeto = QStringLiteral("ACDEFGHIJKLMNPQRSTUVXZ");
    QSet<QChar> vistas;
    for (int i = 0; i < 3000; ++i) {
        const QString l = TDMPrincipal::RandomPassword(1);
        ASSERT_EQ(l.size(), 1);
        ASSERT_TRUE(alfabeto.contains(l[0])) << l.toStdString();
        vistas.insert(l[0]);
    }
    EXPECT_EQ(vistas.size(), alfabeto.size());
    EXPECT_EQ(TDMPrincipal::RandomPassword(8).size(), 8);
}

TEST(Dialogos, TypedLetterConfirmation)
{
    const QString leia = QStringLiteral("Por favor, LEIA as instruções da janela.");
    TModulo m;
    TFrmMsgLetra frm(m.dm);
    frm.sTitulo = QStringLiteral("PERGUNTA");
    frm.sMsg = QStringLiteral("Deseja excluir o registro? [informe a letra: [LETRA]]");
    frm.show();
    const QString letra = frm.sLetra;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("PERGUNTA"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblMensagem"))->text(),
              QStringLiteral("Deseja excluir o registro? [informe a letra: ") + letra + QStringLiteral("]"));
    auto* edt = frm.findChild<QLineEdit*>(QStringLiteral("EdtLetra"));
    auto* sim = frm.findChild<QPushButton*>(QStringLiteral("BtnSim"));
    const QString outra = letra == QLatin1String("A") ? QStringLiteral("C") : QStringLiteral("A");
    const struct {
        QString digitado;
        QString aviso;
    } recusas[] = {
        {QString(), leia},
        {QStringLiteral("  "), leia},
        {outra, QStringLiteral("Letra informada está incorreta.\r") + leia},
        {QLatin1Char(' ') + letra, QStringLiteral("Letra informada está incorreta.\r") + leia},
    };
    for (const auto& r : recusas) {
        m.msg.ditas.clear();
        Digita(edt, r.digitado);
        sim->click();
        EXPECT_TRUE(frm.isVisible()) << r.digitado.toStdString();
        ASSERT_EQ(m.msg.ditas.size(), 1);
        EXPECT_EQ(m.msg.ditas[0].tipo, TTipoMensagem::Aviso);
        EXPECT_EQ(m.msg.ditas[0].titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(m.msg.ditas[0].texto, r.aviso);
    }
    // Typed in lower case, taken in upper case; Enter is "&SIM".
    Digita(edt, letra.toLower());
    EXPECT_EQ(edt->text(), letra);
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    TFrmMsgLetra nao(m.dm);
    nao.show();
    nao.findChild<QPushButton*>(QStringLiteral("BtnNao"))->click();
    EXPECT_EQ(nao.result(), QDialog::Rejected);

    m.msg.letras = {true};
    EXPECT_TRUE(m.dm.MsgLetra(QStringLiteral("PERGUNTA"), frm.sMsg));
    EXPECT_FALSE(m.dm.MsgLetra(QStringLiteral("PERGUNTA"), frm.sMsg));
    EXPECT_TRUE(Disse(m.msg, TTipoMensagem::Pergunta, QStringLiteral("PERGUNTA"), frm.sMsg));
}

TEST(SenhaInt, OnlyTheSupportAnswerToThisChallengeOpens)
{
    TTesteBanco b;
    const QString segredo = QStringLiteral("segredo da instalação 7f3a");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    const TSenhaInt a(*b.dm);
    const TSenhaInt c(*b.dm);
    // Made in the same minute, the two challenges still differ: the answer is not a function
    // of the date and time the window shows.
    EXPECT_NE(a.Codigo(), c.Codigo());
    const QString certa = TSenhaInt::Resposta(a.Codigo(), segredo);
    EXPECT_EQ(certa.size(), 8);
    EXPECT_FALSE(a.Codigo().contains(certa));
    EXPECT_EQ(a.Confere(certa), QString());
    EXPECT_EQ(a.Confere(certa.toLower()), QString());
    EXPECT_EQ(a.Confere(TSenhaInt::Resposta(c.Codigo(), segredo)), QStringLiteral("Código Zavor incorreto"));
    EXPECT_EQ(a.Confere(TSenhaInt::Resposta(a.Codigo(), QStringLiteral("outro segredo"))), QStringLiteral("Código Zavor incorreto"));
    EXPECT_FALSE(Instalacao::Config(TSenhaInt::kChaveSegredo).toString().contains(segredo)); // kept encrypted

    // The window: empty does nothing, a wrong answer is refused, the right one opens.
    TFrmSenhaInt frm(*b.dm, a);
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Senha da Zavor"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblCodigo"))->text(), QStringLiteral("Código: ") + a.Codigo());
    auto* edt = frm.findChild<QLineEdit*>(QStringLiteral("EdtSenha"));
    EXPECT_EQ(edt->echoMode(), QLineEdit::Password);
    auto* ok = frm.findChild<QPushButton*>(QStringLiteral("BtnOk"));
    ok->click();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    Digita(edt, TSenhaInt::Resposta(c.Codigo(), segredo));
    ok->click();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Senha da Zavor"), QStringLiteral("Código Zavor incorreto")));
    Digita(edt, certa.toLower());
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    // Through the module: a wrong answer, then the support's answer to the code shown.
    b.msg.ditas.clear();
    b.msg.senhasInt = {[](const QString&) { return QStringLiteral("ABCDEFGH"); },
                       [segredo](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
    EXPECT_TRUE(b.dm->ConfirmaSenhaInt());
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QStringLiteral("Código: ")));
    EXPECT_EQ(b.msg.ditas[1].texto, QStringLiteral("Código Zavor incorreto"));
    // An answer given for an earlier lock does not open a new one.
    b.msg.senhasInt = {[certa](const QString&) { return certa; }};
    EXPECT_FALSE(b.dm->ConfirmaSenhaInt());
}

TEST(SenhaInt, WithoutTheInstallationSecretNothingOpens)
{
    TTesteBanco b;
    const TSenhaInt a(*b.dm);
    for (const QString& tentativa : {TSenhaInt::Resposta(a.Codigo(), QString()), TSenhaInt::Resposta(a.Codigo(), QStringLiteral("x")),
                                     QStringLiteral("AAAAAAAA"), a.Codigo().left(8)}) {
        const QString aviso = a.Confere(tentativa);
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Código Zavor incorreto"))) << tentativa.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("não tem a chave de suporte configurada")));
    }
    b.msg.senhasInt = {[](const QString& codigo) { return TSenhaInt::Resposta(codigo, QString()); },
                       [](const QString& codigo) { return codigo.left(8); }};
    EXPECT_FALSE(b.dm->ConfirmaSenhaInt());
}

namespace {
void InsereVeiculos(TTesteBanco& b)
{
    int codigo = 0;
    for (const char* tipo : {"NULL", "NULL", "'CARRO'", "'MOTO'", "'TRUCK'", "'TRUCK'"})
        b.Sql(QStringLiteral("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_TIPO_VEICULO) VALUES (%1, %2)")
                  .arg(++codigo)
                  .arg(QString::fromLatin1(tipo)));
}

QString Tipos(TTesteBanco& b)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.exec(QStringLiteral("SELECT COALESCE(CM_TIPO_VEICULO, 'NULO'), COUNT(*) FROM TAB_VEICULOS GROUP BY 1 ORDER BY 1"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return r.join(QLatin1Char(' '));
}
} // namespace

TEST(PergVec, KeepsOnlyTheKindsTicked)
{
    const struct {
        bool leves, pesados, motos, nenhum;
        const char* restam;
    } casos[] = {
        {true, false, false, false, "CARRO=3"},
        {true, false, true, false, "CARRO=3 MOTO=1"},
        {false, true, false, false, "TRUCK=2"},
        {true, true, true, false, "CARRO=3 MOTO=1 TRUCK=2"},
        {true, false, false, true, ""}, // "Nenhum" wins over the others
    };
    for (const auto& c : casos) {
        TTesteBanco b;
        InsereVeiculos(b);
        b.msg.respostas = c.nenhum ? QList<bool>{true, true} : QList<bool>{true};
        TFrmPergVec frm(*b.dm);
        frm.show();
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("CONFIGURAÇÕES INICIAIS"));
        frm.findChild<QCheckBox*>(QStringLiteral("ChkLeves"))->setChecked(c.leves);
        frm.findChild<QCheckBox*>(QStringLiteral("ChkPesados"))->setChecked(c.pesados);
        frm.findChild<QCheckBox*>(QStringLiteral("ChkMotos"))->setChecked(c.motos);
        frm.findChild<QCheckBox*>(QStringLiteral("ChkNenhum"))->setChecked(c.nenhum);
        frm.findChild<QPushButton*>(QStringLiteral("BtnConfirmar"))->click();
        EXPECT_EQ(frm.result(), QDialog::Accepted) << c.restam;
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(Tipos(b), QString::fromLatin1(c.restam));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_PERG_VEC FROM TAB_CON_FIG")).toString(), QStringLiteral("N"));
        EXPECT_EQ(b.dm->QryCfgGer.Texto(QStringLiteral("CM_PERG_VEC")), QStringLiteral("N"));
        if (c.nenhum) {
            EXPECT_FALSE(frm.ChkLeves->isChecked());
            EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Pergunta, QStringLiteral("Pergunta"), QStringLiteral("Confirma a opção: NENHUM ?")));
        }
        EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Pergunta, QStringLiteral("Pergunta"), QStringLiteral("Confirma a seleção?")));
        EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Configurações iniciais definidas com sucesso.")));
    }
}

TEST(PergVec, StaysOpenUntilConfirmedAndWritesNothingOnFailure)
{
    TTesteBanco b;
    InsereVeiculos(b);
    const QString antes = Tipos(b);
    auto flag = [&] { return b.Valor(QStringLiteral("SELECT CM_PERG_VEC FROM TAB_CON_FIG")).toString(); };
    TFrmPergVec frm(*b.dm);
    frm.show();
    frm.BtnConfirmar->click();
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("É necessário selecionar ao menos uma opção.")));
    frm.ChkMotos->setChecked(true);
    b.msg.respostas = {false};
    frm.BtnConfirmar->click();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.close());
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("Utilize o botão: CONFIRMAR.")));
    EXPECT_EQ(Tipos(b), antes);
    EXPECT_EQ(flag(), QStringLiteral("S"));

    // The settings row refuses the write: the vehicle rows stay as they were and the question
    // comes back next time.
    b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_CFG 'configuracao bloqueada'"));
    b.Sql(QStringLiteral("CREATE TRIGGER T_TESTE_CFG FOR TAB_CON_FIG BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_CFG; END"));
    b.msg.respostas = {true};
    frm.BtnConfirmar->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_EQ(Tipos(b), antes);
    EXPECT_EQ(flag(), QStringLiteral("S"));
}

TEST(PergVec, AnsweredThroughTheModulesMessages)
{
    TTesteBanco b;
    InsereVeiculos(b);
    b.msg.escolhasVec = {{}, {.bMotos = true}};
    b.msg.respostas = {true};
    b.dm->Mensagens().PergVec(*b.dm);
    EXPECT_TRUE(Disse(b.msg, TTipoMensagem::Informacao, QStringLiteral("Aviso"), QStringLiteral("É necessário selecionar ao menos uma opção.")));
    EXPECT_EQ(Tipos(b), QStringLiteral("MOTO=1"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_PERG_VEC FROM TAB_CON_FIG")).toString(), QStringLiteral("N"));
}

TEST(Janelas, PrevineFormHideBringsTheNewActiveWindowForwardOnce)
{
    TModulo m;
    QWidget a;
    a.setObjectName(QStringLiteral("JanelaA"));
    a.resize(200, 100);
    a.move(50, 60);
    a.show();
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    m.dm.AlphaBlend(&a, true);
    EXPECT_NEAR(a.windowOpacity(), 128 / 255.0, 0.01);
    const QPoint onde = a.pos();
    m.dm.PrevineFormHide();
    EXPECT_EQ(m.dm.FormTratado, &a);
    EXPECT_DOUBLE_EQ(a.windowOpacity(), 1.0);
    EXPECT_EQ(a.pos(), onde);
    // Still the same active window: left alone.
    m.dm.AlphaBlend(&a, true);
    m.dm.PrevineFormHide();
    EXPECT_LT(a.windowOpacity(), 1.0);

    // A dialog runs the routine itself when it becomes active; a window that goes is forgotten.
    {
        TFrmQtd frm(m.dm);
        frm.show();
        frm.activateWindow();
        // Not qWaitForWindowActive: a dialog over the active window counts as active at once
        // (it is transient for it), before its own activation arrives.
        ASSERT_TRUE(QTest::qWaitFor([&frm] { return QApplication::activeWindow() == &frm; }));
        EXPECT_EQ(m.dm.FormTratado, &frm);
    }
    EXPECT_EQ(m.dm.FormTratado, nullptr);
}

TEST(Janelas, WaitWindowShowsWhatIsBeingDone)
{
    TMensagensTela tela;
    tela.Aguarde(QStringLiteral("Copiando CDB"));
    TFrmAguarde* frm = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TFrmAguarde*>(w); a && a->isVisible())
            frm = a;
    ASSERT_NE(frm, nullptr);
    EXPECT_FALSE(frm->isModal());
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Aguarde"));
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("lblFazendo"))->text(), QStringLiteral("Copiando CDB"));
    EXPECT_EQ(frm->findChild<QProgressBar*>(QStringLiteral("Progress"))->maximum(), 0); // running marquee
    // Its region is the drawn outline: the box is in, the corners outside the tab are not.
    const QPolygon contorno = frm->Contorno();
    EXPECT_EQ(contorno.size(), 81);
    EXPECT_TRUE(frm->mask().contains(contorno.boundingRect().center()));
    EXPECT_FALSE(frm->mask().contains(QPoint(contorno.boundingRect().right() - 2, contorno.boundingRect().top() + 2)));
    tela.Aguarde(QString());
    EXPECT_EQ(frm->lblFazendo->text(), QStringLiteral("Aguarde"));
    QPointer<TFrmAguarde> vigia(frm);
    tela.FimAguarde();
    EXPECT_TRUE(vigia.isNull());

    TMensagensRoteiro roteiro;
    roteiro.Aguarde(QStringLiteral("Abrindo Caixa"));
    roteiro.FimAguarde();
    EXPECT_EQ(roteiro.aguarde, QStringList{QStringLiteral("Abrindo Caixa")});
}

TEST(Dialogos, ChildOpenedDimmedDimsItsOpenersWindowUntilItCloses)
{
    TModulo m;
    m.dm.iAlphaBlendValue = 102;
    QWidget janela;
    auto* dentro = new QWidget(&janela); // opened from a control inside the window
    janela.show();
    double opacidadeAberta = -1;
    const Janelas::TRegistro reg(QStringLiteral("TFrmTesteEsmaecido"), [&](TDMPrincipal&, QWidget* pai) {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [&, d] {
            opacidadeAberta = janela.windowOpacity();
            d->accept();
        });
        return d;
    });
    EXPECT_EQ(Janelas::AbreModalEsmaecido(QStringLiteral("TFrmTesteEsmaecido"), m.dm, dentro), QDialog::Accepted);
    EXPECT_NEAR(opacidadeAberta, 102 / 255.0, 0.01);
    EXPECT_DOUBLE_EQ(janela.windowOpacity(), 1.0);
    // A class not built gives its notice over the window as it is, and leaves it undimmed.
    m.msg.ditas.clear();
    EXPECT_EQ(Janelas::AbreModalEsmaecido(QStringLiteral("TFrmQueNaoExiste"), m.dm, dentro), -1);
    ASSERT_EQ(m.msg.ditas.size(), 1);
    EXPECT_EQ(m.msg.ditas.first().texto, Janelas::kIndisponivel);
    EXPECT_DOUBLE_EQ(janela.windowOpacity(), 1.0);
}

// The screen's boxes carry the icon of what they say: a notice ("Aviso", a save done) the
// information icon, never the warning sign; an error the error icon.
TEST(Dialogos, NoticesShowTheInformationIconAndErrorsTheErrorIcon)
{
    TMensagensTela tela;
    const struct {
        std::function<void()> mostra;
        QMessageBox::Icon icone;
        const char* titulo;
    } casos[] = {
        {[&] { tela.Aviso(QStringLiteral("Pagamento lançado com sucesso."), QStringLiteral("Aviso")); }, QMessageBox::Information, "Aviso"},
        {[&] { tela.Informacao(QStringLiteral("Concluído."), QStringLiteral("Informação")); }, QMessageBox::Information,
         "Informação"},
        {[&] { tela.Erro(QStringLiteral("Falhou."), QStringLiteral("ERRO")); }, QMessageBox::Critical, "ERRO"},
    };
    for (const auto& c : casos) {
        QMessageBox::Icon visto = QMessageBox::NoIcon;
        QString titulo;
        QuandoAbrir<QMessageBox>([&](QMessageBox* m) {
            visto = m->icon();
            titulo = m->windowTitle();
            m->accept();
        });
        c.mostra();
        EXPECT_EQ(visto, c.icone) << c.titulo;
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    }
}
