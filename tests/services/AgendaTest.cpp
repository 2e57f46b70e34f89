// The service agenda: where events stand in their day column (overlap groups share the width in
// order of start, hidden events take no place, the vertical scale from 06:00), the period and
// hour checks, an event's save, completion and hand-over of its vehicle to the main window, and
// the window's columns.
#include "services/Agenda.h"
#include "services/FrmAgendaServicos.h"
#include "services/FrmEvento.h"
#include "principal/FrmPrincipal.h"
#include "context/ClienteEscolhido.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds an unsaved event on a fixed day, 14 December 2026, so a case differs from the next only
// by its hours. The hours must be written as hh:mm; with seconds the parse gives an invalid time.
TAgenda::TEvento eventoTeste(int cod, const char* ini, const char* fim, const char* status = "CRIADO")
{
    TAgenda::TEvento e;
    e.iCod = cod;
    e.data = QDate(2026, 12, 14);
    e.horaIni = QTime::fromString(s(ini), s("hh:mm"));
    e.horaFim = QTime::fromString(s(fim), s("hh:mm"));
    e.sStatus = s(status);
    return e;
}

// Sharing is transitive. In the linked case the third event (09:45) starts after the second has
// ended (09:30), yet both overlap the first, so all three get a third of the width. Ends count as
// inclusive: 09:00 against 09:00 shares, 09:00 against 09:01 does not.
TEST(AgendaColocacao, OverlapGroupsShareTheWidthInOrderOfStart)
{
    const int L = 448, A = 1000;
    // Integer division, as the expected boxes need: (448 - 10) / 2 = 219 and (448 - 10) / 3 = 146.
    // Two events are therefore 214 wide at 5 and 221; three are 141 wide at 5, 148 and 296. An
    // event alone is 433 wide.
    const int meia = (L - 10) / 2, terco = (L - 10) / 3;
    struct Caixa {
        int left, width;
    };
    struct Caso {
        const char* nome;
        QList<TAgenda::TEvento> dia;
        QList<Caixa> esperado;
    } casos[] = {
        {"alone", {eventoTeste(1, "08:00", "10:00")}, {{5, L - 15}}},
        {"two overlapping", {eventoTeste(1, "08:00", "10:00"), eventoTeste(2, "09:00", "09:30")},
         {{5, meia - 5}, {meia + 2, meia - 5}}},
        {"a third linked through the first",
         {eventoTeste(1, "08:00", "10:00"), eventoTeste(2, "09:00", "09:30"), eventoTeste(3, "09:45", "10:30")},
         {{5, terco - 5}, {terco + 2, terco - 5}, {2 * (terco + 2), terco - 5}}},
        {"apart", {eventoTeste(1, "08:00", "09:00"), eventoTeste(2, "09:01", "10:00")}, {{5, L - 15}, {5, L - 15}}},
        {"touching times overlap", {eventoTeste(1, "08:00", "09:00"), eventoTeste(2, "09:00", "10:00")},
         {{5, meia - 5}, {meia + 2, meia - 5}}},
    };
    for (const Caso& c : casos) {
        const QList<TAgenda::TColocacao> col = TAgenda::Coloca(c.dia);
        // Stops the test on a wrong count, since the loop below uses one index for the placements,
        // the events and the expected boxes. Placements must come back in the order of the events
        // passed in.
        ASSERT_EQ(col.size(), c.esperado.size()) << c.nome;
        for (int i = 0; i < col.size(); ++i) {
            const TAgenda::TCaixa x = TAgenda::Caixa(col.at(i), c.dia.at(i).horaIni, c.dia.at(i).horaFim, L, A);
            EXPECT_EQ(x.left, c.esperado.at(i).left) << c.nome << " #" << i;
            EXPECT_EQ(x.width, c.esperado.at(i).width) << c.nome << " #" << i;
        }
    }
    // The scale: 06:00 at 20 pixels; a box is at least 5 pixels high.
    EXPECT_EQ(TAgenda::Topo(QTime(6, 0), A), 20);
    // The offset is cut to whole pixels, not rounded: 30 * (1000 / 1079.0) is about 27.8, so 06:30
    // stands at 20 + 27 = 47.
    EXPECT_EQ(TAgenda::Topo(QTime(6, 30), A), 20 + int(30 * (A / 1079.0)));
    // Two minutes would be under 2 pixels on this scale, so the minimum height decides.
    const TAgenda::TCaixa curta = TAgenda::Caixa({1, 0}, QTime(8, 0), QTime(8, 2), L, A);
    EXPECT_EQ(curta.height, 5);
}

TEST(AgendaColocacao, PeriodAndHoursChecks)
{
    const QDateTime hoje(QDate(2026, 12, 14), QTime(10, 0));
    // Both ends of the period count: 14 days later makes 15 columns, the largest period accepted,
    // and 15 days later is already refused. A null string means the period is accepted.
    EXPECT_EQ(TAgenda::VerificaPeriodo(hoje, hoje.addDays(14), true), QString());
    EXPECT_EQ(TAgenda::Dias(hoje.date(), hoje.date().addDays(14)).size(), 15);
    EXPECT_EQ(TAgenda::VerificaPeriodo(hoje, hoje.addDays(15), false), s("Necessário selecionar um período de no máximo 15 dias."));
    // The last argument picks the wording for the same reversed period: true blames the "DE" date,
    // false the "ATÉ" date.
    EXPECT_EQ(TAgenda::VerificaPeriodo(hoje.addDays(1), hoje, true), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(TAgenda::VerificaPeriodo(hoje.addDays(1), hoje, false), s("A data \"ATÉ\" não pode ser menor que a data \"DE\"."));
    EXPECT_EQ(TAgenda::Titulo(QDate(2026, 12, 14)), s("14 - SEGUNDA-FEIRA"));
    EXPECT_EQ(TAgenda::Titulo(QDate(2026, 12, 13)), s("13 - DOMINGO"));

    // The limits are tried one step to each side: 06:00 passes and 05:59 does not; 23:00:59 passes
    // and 23:01:00 does not, so seconds within the last minute are not counted. The fourth column
    // names the field at fault.
    struct Caso {
        const char *ini, *fim;
        const char* aviso;
        const char* foco;
    } casos[] = {
        {"06:00:00", "07:00:00", "", ""},
        {"05:59:00", "07:00:00", "A HORA INICIAL não pode ser menor que 06:00, horário padrão de início da agenda .", "ini"},
        {"22:00:00", "23:00:59", "", ""},
        {"22:00:00", "23:01:00", "A HORA FINAL deve ser menor que 23:00, horário padrão de término da agenda .", "fim"},
        {"10:00:00", "09:00:00", "A HORA FINAL não pode ser menor do que a HORA INICIAL.", "fim"},
    };
    for (const Caso& c : casos) {
        // The hours given here are placeholders. The helper reads hh:mm only, and these cases need
        // seconds, so both times are set again below.
        TAgenda::TEvento e = eventoTeste(1, "08:00", "09:00");
        e.horaIni = QTime::fromString(s(c.ini), s("hh:mm:ss"));
        e.horaFim = QTime::fromString(s(c.fim), s("hh:mm:ss"));
        QString foco;
        EXPECT_EQ(TAgenda::VerificaHoras(e, &foco), s(c.aviso)) << c.ini << "-" << c.fim;
        EXPECT_EQ(foco, s(c.foco)) << c.ini << "-" << c.fim;
    }
}

// GoogleTest builds a new fixture for each test, so rows saved by one test are not seen through
// another's object. Customer 700, his vehicle under contract 71 and employee 5 are the keys the
// tests below rely on.
class Agenda : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (700, 'JOSE DAS COUVES')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_MODELO, CM_PLC_VEC) VALUES (71, 700, 'UNO', 'AAA1111')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN) VALUES (5, 'MECANICO')"));
    }
    // Key -1 stands for an event not stored yet. Only the NOrc and Os types get vehicle 71; the
    // others start without a link, which the refusal checks depend on.
    TAgenda::TEvento novo(TAgenda::TTipo t, const char* ini, const char* fim, int fun = 0)
    {
        TAgenda::TEvento e = eventoTeste(-1, ini, fim);
        e.tipo = t;
        e.iCtrVec = (t == TAgenda::TTipo::NOrc || t == TAgenda::TTipo::Os) ? 71 : 0;
        e.iCodFun = fun;
        e.sDescricao = s("TROCA DE OLEO");
        return e;
    }
};

TEST_F(Agenda, SavedEventsAreDrawnByTheFilters)
{
    TAgenda a(*b.dm);
    TAgenda::TEvento e1 = novo(TAgenda::TTipo::NOrc, "08:00", "10:00", 5);
    TAgenda::TEvento e2 = novo(TAgenda::TTipo::Perso, "09:00", "09:30");
    TAgenda::TEvento e3 = novo(TAgenda::TTipo::Os, "09:15", "09:45");
    // Goes through pointers because Salva writes the new key into the event it is given; a list of
    // copies would leave e1 to e3 without their keys.
    for (TAgenda::TEvento* e : {&e1, &e2, &e3})
        ASSERT_EQ(a.Salva(*e), QString());
    EXPECT_GT(e1.iCod, 0);
    const QVariantMap linha = b.Linha(s("SELECT CM_STA_TUS, CM_TIPO, CM_COD_CLI, CM_CTR_VEC, CM_COD_FUN FROM TAB_AGENDA WHERE "
                                        "CM_COD_AGENDA = ?"),
                                      {e1.iCod});
    EXPECT_EQ(linha.value(s("CM_STA_TUS")).toString(), s("CRIADO"));
    EXPECT_EQ(linha.value(s("CM_TIPO")).toString(), s("NORC"));
    // The helper sets only the vehicle, so customer 700 has to be found through contract 71 when
    // saving.
    EXPECT_EQ(linha.value(s("CM_COD_CLI")).toInt(), 700);
    EXPECT_EQ(linha.value(s("CM_COD_FUN")).toInt(), 5);
    ASSERT_EQ(a.Conclui(e3), QString());
    EXPECT_EQ(a.Conclui(e3), s("Esse evento está marcado como CONCLUÍDO, portanto, não pode ser alterado."));

    // Gives, for each event drawn, how many share its width. The filters run before the placement,
    // so an event left out cannot narrow the others.
    const auto larguras = [&](bool oculta, int fun) {
        const QList<TAgenda::TEvento> dia = a.EventosDoDia(e1.data, oculta, fun);
        QList<int> r;
        for (const TAgenda::TColocacao& c : TAgenda::Coloca(dia))
            r << c.iConcorrencia;
        return r;
    };
    // Professional 0 means no filter by professional. The three events overlap between 09:15 and
    // 09:30, hence 3 for each.
    EXPECT_EQ(larguras(false, 0), (QList<int>{3, 3, 3}));
    // The hidden completed event takes no place; a professional shows his own only.
    EXPECT_EQ(larguras(true, 0), (QList<int>{2, 2}));
    EXPECT_EQ(larguras(true, 5), (QList<int>{1}));

    // An event missing its linked data is refused, and a walk-in of the agenda keeps no link.
    TAgenda::TEvento semVeiculo = novo(TAgenda::TTipo::Os, "11:00", "12:00");
    // The helper links Os events to vehicle 71, so the link has to be cleared to provoke the
    // refusal.
    semVeiculo.iCtrVec = 0;
    EXPECT_EQ(a.Salva(semVeiculo), s("Necessário selecionar um cliente antes de continuar."));
    TAgenda::TEvento semOrc = novo(TAgenda::TTipo::Orc, "11:00", "12:00");
    EXPECT_EQ(a.Salva(semOrc), s("Necessário selecionar um orçamento antes de continuar."));

    // The window draws the day's column with the boxes as placed.
    TFrmAgendaServicos frm(*b.dm);
    frm.show();
    frm.DateIni->setDate(e1.data);
    frm.DateFim->setDate(e1.data.addDays(2));
    frm.Carregar();
    // The period includes both dates: the 14th to the 16th gives three columns.
    ASSERT_EQ(frm.Colunas().size(), 3);
    EXPECT_EQ(frm.Colunas().first()->title(), s("14 - SEGUNDA-FEIRA"));
    const QList<QWidget*> caixas = frm.Eventos(frm.Colunas().first());
    // Three boxes also show that the two refused events left no row on this day, and that the
    // window starts with completed events shown.
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_EQ(caixas.first()->geometry().left(), 5);
    EXPECT_EQ(caixas.first()->width(), (TAgendaDia::kLarguraCliente - 10) / 3 - 5);
    EXPECT_FALSE(frm.BtnCarregar->isVisible());
}

TEST_F(Agenda, CompletedNewBudgetEventAsksTheMainWindowForTheBudget)
{
    const Janelas::TRegistroLancador orc(s("BtnOrcSv"), [](TLancamento&) {});
    TfrmPrincipal principal(*b.dm);
    TAgenda::TEvento e = novo(TAgenda::TTipo::NOrc, "08:00", "09:00");
    // Saving first gives e its key, which the window below needs to find the event.
    ASSERT_EQ(TAgenda(*b.dm).Salva(e), QString());

    TFrmEvento frm(*b.dm, &principal);
    frm.iCodEvento = e.iCod;
    frm.bNORC = true;
    frm.show();
    // Lets work queued by showing the window run before its fields are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.EdtPlaca->text(), s("AAA1111"));
    EXPECT_TRUE(frm.BtnConcluir->isEnabled());
    // The answers must be queued before the click, because the handler asks its questions before
    // it returns.
    b.msg.respostas = {true, true};
    frm.BtnConcluirClick();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_AGENDA WHERE CM_COD_AGENDA = ?"), {e.iCod}).toString(), s("CONCLUIDO"));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(principal.clienteNovo.iCodCli, 700);
    EXPECT_EQ(principal.clienteNovo.iCodCtr, 71);
    // The handler only leaves the customer and vehicle with the main window and starts its timer;
    // the budget window is not opened from inside the event's window.
    ASSERT_TRUE(principal.timerEfetivaOrc->isActive());

    // The delayed opener opens the budget window by its class name, for the vehicle.
    QString aberta;
    bool bVeiculo = false;
    const Janelas::TRegistro janela(s("TFrmNovoSvOrc"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        aberta = s("TFrmNovoSvOrc");
        // Read while the window is being created, since that is when the flag has to be set for
        // the budget window to see it.
        bVeiculo = principal.bOsVec;
        auto* d = new QDialog(pai);
        // Runs once events are processed again, so a modal run of the dialog ends by itself
        // instead of blocking the test.
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    // Called directly, so the test does not wait for the timer's delay.
    principal.timerEfetivaOrcTimer();
    EXPECT_EQ(aberta, s("TFrmNovoSvOrc"));
    EXPECT_TRUE(bVeiculo);

    // Completed: nothing may change until it is reopened.
    TFrmEvento outra(*b.dm, &principal);
    outra.iCodEvento = e.iCod;
    outra.bNORC = true;
    outra.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(outra.BtnReabrir->isVisible());
    EXPECT_FALSE(outra.BtnSalvar->isEnabled());
    // Drops the earlier notices, so the list compared below holds only what this click produced.
    b.msg.ditas.clear();
    outra.BtnSelProfClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse evento está marcado como CONCLUÍDO, portanto, não pode ser alterado.")});
    b.msg.respostas = {true};
    outra.BtnReabrirClick();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_AGENDA WHERE CM_COD_AGENDA = ?"), {e.iCod}).toString(), s("CRIADO"));
    EXPECT_FALSE(outra.BtnReabrir->isVisible());
}

// The event's customer button takes the customer and vehicle the picker chose; the picker closed
// without a choice changes nothing.
TEST_F(Agenda, EventTakesTheCustomerAndVehicleThePickerChose)
{
    Janelas::TEscopo escopo;
    bool aceita = false;
    QString acao;
    // Stands in for the picker. It captures aceita by reference, so one registration serves both
    // the cancelled and the accepted run.
    const Janelas::TRegistro seletor(s("TFrmSelecionaCli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        auto* botao = new QPushButton(d);
        botao->setObjectName(s("BitBtn1"));
        // The button is created without text, and the caller can label it only after this function
        // has returned. Reading the text later, from the event loop, shows the caller's label.
        QTimer::singleShot(0, d, [&, d, botao] {
            acao = botao->text();
            // The choice is set even when the dialog is then rejected, so the first click proves
            // that the dialog's result decides and not the mere presence of a choice.
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TClienteEscolhido{700, 71, s("JOSE DAS COUVES"), {}}));
            aceita ? d->accept() : d->reject();
        });
        return d;
    });
    TFrmEvento frm(*b.dm);
    frm.show();
    QCoreApplication::processEvents();
    frm.BtnSelCliClick();
    EXPECT_EQ(acao, s("Selecionar para o evento"));
    // Not above 0 means no customer; the check accepts 0 as well as a negative key.
    EXPECT_LE(frm.Evento().iCodCli, 0);
    EXPECT_LE(frm.Evento().iCtrVec, 0);
    aceita = true;
    frm.BtnSelCliClick();
    EXPECT_EQ(frm.Evento().iCodCli, 700);
    EXPECT_EQ(frm.Evento().iCtrVec, 71);
    // The plate is not filled in by the picker above, so it must come from the record of vehicle
    // 71.
    EXPECT_EQ(frm.EdtPlaca->text(), s("AAA1111"));
}

TEST_F(Agenda, NewEventRefusedHoursKeepTheWindowOpen)
{
    TFrmEvento frm(*b.dm);
    frm.bPersonalizado = true;
    frm.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm.BtnConcluir->isVisible());
    // Half an hour after now, past midnight too.
    const int dia = 24 * 3600;
    // Adding a day before the remainder handles an end after midnight: 23:45 to 00:15 gives -84600
    // seconds, plus 86400 is 1800. On the same day 1800 + 86400 leaves 1800 again.
    EXPECT_EQ((frm.dbDataIni->time().secsTo(frm.dbDataFim->time()) + dia) % dia, 30 * 60);
    frm.dbDataIni->setTime(QTime(5, 59));
    frm.dbDataFim->setTime(QTime(7, 0));
    frm.BtnSalvarClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("A HORA INICIAL não pode ser menor que 06:00, horário padrão de início da agenda ."));
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AGENDA")).toInt(), 0);
    // Only the start is corrected; the second save succeeds with the 07:00 still in the window, so
    // the refusal kept what was entered.
    frm.dbDataIni->setTime(QTime(6, 0));
    frm.BtnSalvarClick();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_AGENDA")).toString(), s("PERSO"));
}

} // namespace
