// The revision reminder list on a small fixture: a reminder falls due its days after the order's
// exit (kept by the lines' trigger), is listed by period, customer and plate only while open and
// while its order has an exit date and is not marked as not approved; the login's count is the
// list's "Hoje e Atrasados"; marking revised and postponing (typed days read, 0 or less refused).
#include "services/FrmAdiaRev.h"
#include "services/FrmLmbRevisao.h"
#include "services/LmbRevisao.h"
#include "access/Login.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class LmbRevisao : public ::testing::Test {
protected:
    TTesteBanco b;
    void ordem(int cod, const QVariant& saida, const char* naoAprovada, int cli, const char* placa)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_DAT_SAI, CM_NAO_APR, CM_COD_CLI, CM_NOM_CLI, CM_VEC, "
                "CM_PLC_VEC) VALUES (?, 'OS', ?, ?, ?, ?, ?, 'GOL', ?)"),
              {cod, cod + 1000, saida, naoAprovada ? QVariant(s(naoAprovada)) : QVariant(), cli, s("CLIENTE %1").arg(cli),
               s(placa)});
    }
    // A product (bServico false) or service line delivered on `saida` with its reminder days.
    void linha(bool bServico, int chave, int os, const QVariant& saida, int dias, const char* revisado = nullptr)
    {
        const QVariant ado = revisado ? QVariant(s(revisado)) : QVariant();
        if (bServico)
            b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_DES_SOS, CM_SAI_OS, CM_LMB_REV, CM_LMB_ADO) "
                    "VALUES (?, ?, 'ALINHAMENTO', ?, ?, ?)"),
                  {chave, os, saida, dias, ado});
        else
            b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_DES_PEC, CM_SAI_OS, CM_LMB_REV, CM_LMB_ADO) "
                    "VALUES (?, ?, 'OLEO', ?, ?, ?)"),
                  {chave, os, saida, dias, ado});
    }
    QList<int> chaves(TLmbRevisao::TPeriodo p, const QDate& hoje, int cli = -1, const QString& placa = QString())
    {
        TLmbRevisao::TFiltro f;
        f.periodo = p;
        f.hoje = hoje;
        f.iCodCli = cli;
        f.sPlaca = placa;
        QList<int> r;
        for (const auto& l : TLmbRevisao(*b.dm).Lista(f))
            r << (l.Servico() ? -l.iCodPK : l.iCodPK);
        return r;
    }
    void SetUp() override
    {
        const QDate marco(2026, 3, 1);
        ordem(1, marco, nullptr, 501, "ABC1234");
        ordem(2, QVariant(QMetaType(QMetaType::QDate)), nullptr, 501, "ABC1234"); // not delivered
        ordem(3, marco, "true", 501, "ABC1234");                                   // not approved
        ordem(4, QDate(2026, 2, 20), "false", 502, "XABC999");
        linha(false, 10, 1, marco, 30);        // due 31/03
        linha(true, 11, 1, marco, 40, "");     // due 10/04; an empty flag is an open one
        linha(false, 12, 1, marco, 10, "S");   // revised
        linha(false, 13, 1, marco, 0);         // no reminder
        linha(false, 20, 2, QVariant(QMetaType(QMetaType::QDate)), 30);
        linha(true, 30, 3, marco, 30);
        linha(true, 40, 4, QDate(2026, 2, 20), 10); // due 02/03
    }
};

TEST_F(LmbRevisao, ReminderFallsDueItsDaysAfterTheExit)
{
    using P = TLmbRevisao::TPeriodo;
    const QDate d3003(2026, 3, 30), d3103(2026, 3, 31), d0104(2026, 4, 1);
    struct Caso {
        P periodo;
        QDate hoje;
        QList<int> esperado;
    } casos[] = {
        {P::HojeEAtrasados, d3003, {-40}},
        {P::HojeEAtrasados, d3103, {-40, 10}},
        {P::Hoje, d3103, {10}},
        {P::Atrasados, d3103, {-40}},
        {P::Futuros, d3003, {10, -11}},
        {P::Futuros, d3103, {-11}},
        {P::Atrasados, d0104, {-40, 10}},
        {P::Todos, d0104, {-40, 10, -11}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(chaves(c.periodo, c.hoje), c.esperado) << int(c.periodo) << " " << c.hoje.toString().toStdString();
    EXPECT_EQ(chaves(P::Todos, d0104, 502), QList<int>{-40});
    // The plate is a prefix, typed text never a pattern.
    EXPECT_EQ(chaves(P::Todos, d0104, -1, s("ABC")), (QList<int>{10, -11}));
    EXPECT_EQ(chaves(P::Todos, d0104, -1, s("%ABC")), QList<int>{});
    EXPECT_EQ(chaves(P::Todos, d0104, -1, s("A'C")), QList<int>{});

    // The login's count is what "Hoje e Atrasados" lists.
    TLmbRevisao l(*b.dm);
    for (const QDate& d : {QDate(2026, 3, 1), d3003, d3103, d0104, QDate(2026, 4, 10)})
        EXPECT_EQ(l.ContaVencidos(d), chaves(P::HojeEAtrasados, d).size()) << d.toString().toStdString();
    // A new exit date moves the reminder with it.
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_SAI_OS = '2026-03-05' WHERE CM_COD_POS = 10"));
    EXPECT_EQ(chaves(P::HojeEAtrasados, d3103), QList<int>{-40});
}

TEST_F(LmbRevisao, LoginSetsTheFlagFromTheCountOfToday)
{
    TLogin login(*b.dm);
    login.DefineLembretes();
    // Every reminder of the fixture is long due by the server's date.
    EXPECT_TRUE(b.dm->bRevisoes);
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_LMB_ADO = 'S'"));
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_LMB_ADO = 'S'"));
    login.DefineLembretes();
    EXPECT_FALSE(b.dm->bRevisoes);
}

TEST_F(LmbRevisao, PostponeReadsTheTypedDays)
{
    struct Caso {
        const char* texto;
        bool aceito;
        int dias;
        const char* aviso;
    } casos[] = {
        {"5", true, 35, "Lembrete adiado com sucesso."},
        {" 2 ", true, 37, "Lembrete adiado com sucesso."},
        {"abc", false, 37, "Dias informados de forma incorreta, verifique o preenchimento."},
        {"", false, 37, "Dias informados de forma incorreta, verifique o preenchimento."},
        {"0", false, 37, "Informe um número de dias maior que zero para adiar o lembrete."},
        {"-5", false, 37, "Informe um número de dias maior que zero para adiar o lembrete."},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        TFrmAdiaRev frm(*b.dm);
        frm.iCodPK = 10;
        frm.bSv = false;
        EXPECT_EQ(frm.EdtDias->text(), s("5"));
        frm.EdtDias->setText(s(c.texto));
        frm.BtnAdiar->click();
        EXPECT_EQ(frm.result() == QDialog::Accepted, c.aceito) << c.texto;
        EXPECT_EQ(b.Valor(s("SELECT CM_LMB_REV FROM TAB_PEC_OS WHERE CM_COD_POS = 10")).toInt(), c.dias) << c.texto;
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.last().texto, s(c.aviso));
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_AVI_DAT FROM TAB_PEC_OS WHERE CM_COD_POS = 10")).toDate(), QDate(2026, 4, 7));
    // A line removed meanwhile is told, not postponed.
    b.msg.ditas.clear();
    EXPECT_FALSE(TLmbRevisao(*b.dm).Adia(999, true, s("5")));
    EXPECT_EQ(b.msg.ditas.size(), 1);
}

TEST_F(LmbRevisao, ListWindowMarksRevisedAndWritesTheEmailText)
{
    b.Sql(s("DELETE FROM TAB_PDR_EMAIL WHERE CM_TIP_MAIL = 'tpRevisao'"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TEL1_CLI, CM_OPE_CEL1, CM_TC1_CLI) VALUES "
            "(502, 'CLIENTE 502', '(47) 3333-0000', 'Vivo', '(47) 99999-0000')"));
    b.msg.respostas = {true};
    TFrmLmbRevisao frm(*b.dm);
    frm.RadTodos->click();
    frm.Filtra();
    ASSERT_EQ(frm.Lembretes().size(), 3);
    EXPECT_EQ(frm.DBGrid1->item(1, 1)->text(), s("CLIENTE 501"));
    TLmbRevisao::TLembrete l;
    ASSERT_TRUE(frm.Atual(l));
    EXPECT_EQ(l.iCodPK, 40);
    // The phones of the current reminder's customer follow the row.
    EXPECT_EQ(frm.GrdFones->item(0, 0)->text(), s("(47) 3333-0000"));
    EXPECT_EQ(frm.GrdFones->item(0, 2)->text(), s("Vivo"));
    EXPECT_EQ(frm.GrdFones->item(0, 3)->text(), s("(47) 99999-0000"));
    const QString servico = TLmbRevisao(*b.dm).TextoEmail(l);
    EXPECT_TRUE(servico.startsWith(s("Revisão:<br>Veículo: GOL   - Placa:XABC999<br>Ordem de serviço de número:1004  Concluída em:"
                                     "20/02/2026<br>Referente ao serviço:<br>ALINHAMENTO")))
        << servico.toStdString();
    frm.DBGrid1->setCurrentCell(1, 1);
    ASSERT_TRUE(frm.Atual(l));
    EXPECT_EQ(frm.GrdFones->item(0, 0)->text(), QString()); // customer 501 is not registered
    EXPECT_TRUE(TLmbRevisao(*b.dm).TextoEmail(l).contains(s("Referente ao produto:<br>OLEO")));
    // With a template of a blank message the greeting comes first.
    b.Sql(s("INSERT INTO TAB_PDR_EMAIL (CM_COD_PDR_EMAIL, CM_TIP_MAIL, CM_MSG) VALUES (77, 'tpRevisao', ' ')"));
    EXPECT_TRUE(TLmbRevisao(*b.dm).TextoEmail(l).startsWith(s("Olá, CLIENTE 501<br><br>Informamos")));

    b.msg.ditas.clear();
    frm.BtnRevisado->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_LMB_ADO FROM TAB_PEC_OS WHERE CM_COD_POS = 10")).toString(), s("S"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Lembrete marcado como revisado."));
    EXPECT_EQ(frm.Lembretes().size(), 2);
    // Marked twice (another station first): told, nothing changed.
    b.msg.respostas = {true};
    EXPECT_FALSE(TLmbRevisao(*b.dm).MarcaRevisado(l));

    b.Sql(s("UPDATE TAB_SVC_OS SET CM_LMB_ADO = 'S'"));
    frm.Filtra();
    b.msg.ditas.clear();
    frm.BtnAdiar->click();
    frm.BtnRevisado->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhuma revisão selecionada."), s("Nenhuma revisão selecionada.")}));
}

} // namespace
