// The reminder windows on fixed dates: birthdays (29 February in a year without one, inactive
// customers and staff by the settings), the settings row edited and read back, the portfolio
// customers by their two-digit payment day, the money going out and coming in with their totals
// and colours, and the help button's notice.
#include "receivables/FrmLmbAniver.h"
#include "receivables/FrmLmbCtas.h"
#include "receivables/FrmLmbPgtCart.h"
#include "receivables/Lembretes.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

QDateTime momentoLembretesTest(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(9, 0)); }

// Customers and staff with birthdays around the end of February.
void aniversariantesLembretesTest(TTesteBanco& b)
{
    const QString sql = s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_DAT_NAS, CM_ATI_VO, CM_PES_SOA, CM_TEL1_CLI) "
                          "VALUES (?, ?, ?, ?, ?, ?)");
    b.Sql(sql, {901, s("BISSEXTO"), QDate(2000, 2, 29), s("True"), s("F"), s("1111")});
    b.Sql(sql, {902, s("INATIVO"), QDate(1990, 2, 28), s("False"), s("F"), s("2222")});
    b.Sql(sql, {903, s("EMPRESA MARCO"), QDate(1985, 3, 15), s("True"), s("J"), s("3333")});
    const QString fun = s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_NAS_FUN, CM_STA_TUS) VALUES (?, ?, ?, ?)");
    b.Sql(fun, {901, s("MECANICO ATIVO"), QDate(1980, 2, 28), s("ATV")});
    b.Sql(fun, {902, s("MECANICO DEMITIDO"), QDate(1981, 2, 28), s("DEM")});
}

std::set<QString> nomesLembretesTest(const QList<TLembretes::TAniversariante>& l)
{
    std::set<QString> r;
    for (const auto& a : l)
        r.insert(a.sNome);
    return r;
}

TEST(Lembretes, AniversariantesPeloMesPeloDiaEPelasConfiguracoes)
{
    TTesteBanco b;
    aniversariantesLembretesTest(b);
    struct TCaso {
        const char* nome;
        TLembretes::TConfigAniver cfg;
        int mes;
        bool soHoje;
        QDate hoje;
        std::set<QString> esperados;
    };
    const auto c = [](const char* ina, const char* fun, const char* dem) {
        TLembretes::TConfigAniver r;
        r.iCodCfg = 1;
        r.sCliIna = s(ina);
        r.sFuncio = s(fun);
        r.sFunDem = s(dem);
        return r;
    };
    const QDate fev2027(2027, 2, 28);
    const TCaso casos[] = {
        {"fevereiro, ativos", c("N", "S", "N"), 2, false, fev2027, {s("BISSEXTO"), s("MECANICO ATIVO")}},
        {"fevereiro, vazios mostram todos os clientes", c("", "S", ""), 2, false, fev2027,
         {s("BISSEXTO"), s("INATIVO"), s("MECANICO ATIVO"), s("MECANICO DEMITIDO")}},
        {"funcionarios só com S", c("S", "", "S"), 2, false, fev2027, {s("BISSEXTO"), s("INATIVO")}},
        {"hoje 28/02 sem 29 no ano", c("S", "S", "S"), 2, true, fev2027, {s("INATIVO"), s("MECANICO ATIVO"), s("MECANICO DEMITIDO")}},
        {"hoje 01/03", c("S", "S", "S"), 2, true, QDate(2027, 3, 1), {}},
        {"hoje 29/02 de ano bissexto, mes ignorado", c("N", "S", "N"), 7, true, QDate(2028, 2, 29), {s("BISSEXTO")}},
        {"marco", c("N", "N", "N"), 3, false, fev2027, {s("EMPRESA MARCO")}},
    };
    TLembretes l(*b.dm);
    for (const TCaso& k : casos)
        EXPECT_EQ(nomesLembretesTest(l.Aniversariantes(k.cfg, k.mes, k.soHoje, k.hoje)), k.esperados) << k.nome;

    const auto marco = l.Aniversariantes(c("N", "N", "N"), 3, false, fev2027);
    ASSERT_EQ(marco.size(), 1);
    EXPECT_EQ(marco.at(0).sPessoa, s("JURIDICA"));
    EXPECT_EQ(marco.at(0).sTipo, s("CLIENTE"));
    EXPECT_EQ(marco.at(0).sTel1, s("3333"));
}

TEST(Lembretes, JanelaDeAniversariantesListaHojeEOMesEGravaAsConfiguracoes)
{
    TTesteBanco b;
    aniversariantesLembretesTest(b);
    b.Sql(s("UPDATE TAB_CFG_LMB_ANI SET CM_CLI_INA = 'N', CM_FUN_CIO = 'N', CM_FUN_DEM = 'N', CM_AVI_INI = 'S'"));
    TFrmLmbAniver frm(*b.dm);
    frm.Agora = [] { return momentoLembretesTest(2027, 2, 28); };
    frm.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm.ChkHoje->isChecked());
    EXPECT_EQ(frm.CmbMes->currentIndex(), 1);
    // Today, 28 February 2027: the only customer of the day is inactive, and staff are off.
    EXPECT_EQ(frm.DBGrid1->rowCount(), 0);
    frm.DBGrid1DblClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum aniversariante selecionado."));

    frm.ChkHoje->click();
    ASSERT_EQ(frm.DBGrid1->rowCount(), 1);
    EXPECT_EQ(frm.DBGrid1->item(0, 0)->text(), s("BISSEXTO"));
    EXPECT_EQ(frm.DBGrid1->item(0, 1)->text(), s("29/02/2000"));

    // Staff taken in through the settings panel, saved and read back.
    frm.BtnConfig->click();
    EXPECT_FALSE(frm.PnlConfig->isHidden());
    EXPECT_FALSE(frm.PnlLista->isEnabled());
    frm.ChkFuncio->click();
    frm.BtnSalvarCfg->click();
    EXPECT_TRUE(frm.PnlConfig->isHidden());
    EXPECT_TRUE(frm.PnlLista->isEnabled());
    TLembretes::TConfigAniver cfg = TLembretes(*b.dm).LeConfig();
    EXPECT_EQ(cfg.sFuncio, s("S"));
    EXPECT_EQ(cfg.sCliIna, s("N"));
    EXPECT_EQ(cfg.sAviIni, s("S"));
    EXPECT_EQ(nomesLembretesTest(frm.Lista()), (std::set<QString>{s("BISSEXTO"), s("MECANICO ATIVO")}));

    // A staff row does not open the customer register.
    for (int r = 0; r < frm.DBGrid1->rowCount(); ++r)
        if (frm.DBGrid1->item(r, 3)->text() == s("FUNCIONARIO"))
            frm.DBGrid1->setCurrentCell(r, 0);
    frm.DBGrid1DblClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Função disponível apenas para aniversariantes do tipo: CLIENTE."));

    // "X" after a change: asked, and No leaves the row as it was.
    frm.BtnConfig->click();
    frm.ChkAviIni->click();
    b.msg.respostas = {false};
    frm.BtnFecharCfg->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja salvar as alterações nas configurações do lembrete de aniversáriantes?"));
    EXPECT_EQ(TLembretes(*b.dm).LeConfig().sAviIni, s("S"));
    // Yes writes it.
    frm.BtnConfig->click();
    frm.ChkAviIni->click();
    b.msg.respostas = {true};
    frm.BtnFecharCfg->click();
    EXPECT_EQ(TLembretes(*b.dm).LeConfig().sAviIni, s("N"));
}

TEST(Lembretes, SemLinhaDeConfiguracoesSalvarCriaALinha)
{
    TTesteBanco b;
    b.Sql(s("DELETE FROM TAB_CFG_LMB_ANI"));
    TFrmLmbAniver frm(*b.dm);
    frm.Agora = [] { return momentoLembretesTest(2027, 2, 28); };
    frm.show();
    QCoreApplication::processEvents();
    frm.BtnConfig->click();
    EXPECT_FALSE(frm.ChkAviIni->isChecked());
    frm.ChkAviIni->click();
    frm.BtnSalvarCfg->click();
    const TLembretes::TConfigAniver cfg = TLembretes(*b.dm).LeConfig();
    EXPECT_GT(cfg.iCodCfg, 0);
    EXPECT_EQ(cfg.sAviIni, s("S"));
    EXPECT_EQ(cfg.sFuncio, s("N"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_LMB_ANI")).toInt(), 1);

    // The row removed after the window read it: the next save makes it again, not an update of
    // nothing told saved.
    b.Sql(s("DELETE FROM TAB_CFG_LMB_ANI"));
    frm.BtnConfig->click();
    frm.ChkFuncio->click();
    frm.BtnSalvarCfg->click();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_LMB_ANI")).toInt(), 1);
    EXPECT_EQ(TLembretes(*b.dm).LeConfig().sFuncio, s("S"));
}

// Portfolio customers: "05;20" is listed on the 5th and the 20th, "5, 20" only on the 20th; an
// insured order counts at its deductible.
void carteirasLembretesTest(TTesteBanco& b)
{
    const QString cli = s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_DIA_FCH, CM_ATI_VO) VALUES (?, ?, ?, ?, 'True')");
    b.Sql(cli, {911, s("DOIS DIGITOS"), s("DD"), s("05;20")});
    b.Sql(cli, {912, s("UM DIGITO"), s("UD"), s("5, 20")});
    b.Sql(cli, {913, s("SEM CARTEIRA"), s("SC"), s("05")});
    const QString vnd = s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT) VALUES (?, ?, ?, ?)");
    b.Sql(vnd, {9101, 911, s("CARTEIRA"), 150.25});
    b.Sql(vnd, {9102, 912, s("CARTEIRA"), 80});
    b.Sql(vnd, {9103, 913, s("EM ABERTO"), 99});
    b.Sql(vnd, {9104, 1, s("CARTEIRA"), 10});
    // The same amount on a service order: both count.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT) VALUES (9105, 911, 'CARTEIRA', 150.25)"));
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_DIA_FCH = '05' WHERE CM_COD_CLI = 1"));
    // An insured order: the customer owes its deductible, the insurer the rest.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT, CM_COD_SEG, CM_FRAN_QUIA) "
            "VALUES (9106, 912, 'CARTEIRA', 1000, 7, 120)"));
}

TEST(Lembretes, CarteirasPeloDiaDePagamentoComDoisDigitos)
{
    TTesteBanco b;
    carteirasLembretesTest(b);
    TLembretes l(*b.dm);
    const auto dia5 = l.Carteiras(QDate(2027, 3, 5));
    ASSERT_EQ(dia5.size(), 1);
    EXPECT_EQ(dia5.at(0).iCodCli, 911);
    EXPECT_EQ(dia5.at(0).saldo, TCentavos::DeCentavos(30050));
    EXPECT_EQ(dia5.at(0).sDiaPagto, s("05;20"));
    const auto dia20 = l.Carteiras(QDate(2027, 3, 20));
    ASSERT_EQ(dia20.size(), 2);
    EXPECT_EQ(dia20.at(1).iCodCli, 912);
    EXPECT_EQ(dia20.at(1).saldo, TCentavos::DeCentavos(20000));
    EXPECT_TRUE(l.Carteiras(QDate(2027, 3, 6)).isEmpty());
    EXPECT_TRUE(l.TemCarteiraHoje(QDate(2027, 3, 5)));
    EXPECT_FALSE(l.TemCarteiraHoje(QDate(2027, 3, 6)));

    TFrmLmbPgtCart frm(*b.dm);
    frm.Agora = [] { return momentoLembretesTest(2027, 3, 5); };
    frm.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(frm.DBGrid1->rowCount(), 1);
    EXPECT_EQ(frm.DBGrid1->item(0, 1)->text(), s("DOIS DIGITOS"));
    EXPECT_EQ(frm.DBGrid1->item(0, 6)->text(), s("300,50"));
}

// Finance on 15/03/2027: entries, recurring entries and customer receivables.
void contasLembretesTest(TTesteBanco& b)
{
    b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (901, 2, 'ALUGUEL')"));
    b.Sql(s("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (901, 'GALPAO', 2, 901)"));
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (901, 'IMOBILIARIA')"));
    const QString conta = s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_STA_TUS, CM_DAT_VENC, CM_VALOR, "
                            "CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_BCO_CTA, CM_TIP_ORIG_DEST, CM_COD_FOR, CM_PARCELA, "
                            "CM_COD_PGT, CM_COD_MEIO_PGT, CM_NUM_DOC) VALUES (?, ?, ?, ?, ?, 901, 901, 1, 'FORNECEDOR', 901, ?, ?, 3, ?)");
    b.Sql(conta, {9001, 2, s("EM ABERTO"), QDate(2027, 2, 15), 50, s("1/1"), -1, s("DOC-VENCIDO")});
    b.Sql(conta, {9002, 3, s("EM ABERTO"), QDate(2027, 3, 15), 30, s("2/3"), QVariant(), s("DOC-HOJE")});
    b.Sql(conta, {9003, 2, s("PAGO"), QDate(2027, 3, 10), 11, s("1/1"), -1, s("PAGO")});
    b.Sql(conta, {9004, 5, s("EM ABERTO"), QDate(2027, 3, 20), 13, s("1/1"), -1, s("FUTURO")});
    b.Sql(conta, {9005, 1, s("EM ABERTO"), QDate(2027, 3, 15), 40, s("1/1"), -1, s("ENTRADA")});
    b.Sql(conta, {9006, 9, s("EM ABERTO"), QDate(2027, 3, 15), 17, s("1/1"), 77, s("DE PAGAMENTO")});
    b.Sql(s("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_TIP_CTA, CM_PROX_VENC, CM_VALOR, CM_COD_CATEG_CTA, "
            "CM_COD_DESCR_CTA, CM_COD_BCO_CTA) VALUES (901, 10, '2027-03-15', 20, 901, 901, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (921, 'CLIENTE A PRAZO')"));
    const QString pgt = s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_BOM_PAR, CM_DAT_LMB, "
                          "CM_VAL_PGT, CM_VAL_CARD, CM_TIP_CARD, CM_BAX_PGT, CM_PAR_CEL) VALUES (?, 921, -1, ?, ?, ?, ?, ?, ?, ?, ?)");
    b.Sql(pgt, {9201, s("CAR"), QDate(2027, 3, 15), QDate(2027, 3, 15), 100, 97, s("CRÉDITO"), s("N"), s("1/1")});
    b.Sql(pgt, {9202, s("CHQ"), QDate(2027, 3, 15), QVariant(), 60, QVariant(), QVariant(), QVariant(), s("1/1")});
    b.Sql(pgt, {9203, s("DIN"), QDate(2027, 3, 15), QDate(2027, 3, 15), 5, QVariant(), QVariant(), s("N"), s("1/1")});
    b.Sql(pgt, {9204, s("BLT"), QDate(2027, 3, 15), QDate(2027, 3, 15), 9, QVariant(), QVariant(), s("S"), s("1/1")});
    b.Sql(pgt, {9205, s("BLT"), QDate(2027, 3, 10), QDate(2027, 3, 5), 25, QVariant(), QVariant(), s("N"), s("2/3")});
}

QStringList documentosLembretesTest(const TLembretes::TListaContas& l)
{
    QStringList r;
    for (const auto& c : l.contas)
        r << c.sDescricao + s("|") + c.valor.Texto();
    return r;
}

TEST(Lembretes, SaidasEEntradasComSeusTotais)
{
    TTesteBanco b;
    contasLembretesTest(b);
    TLembretes l(*b.dm);
    const QDate hoje(2027, 3, 15);

    struct TCaso {
        const char* nome;
        bool entradas, soHoje;
        QStringList esperados;
        qint64 noPrazo, vencidas;
    };
    const TCaso casos[] = {
        {"saídas até hoje", false, false, {s("GALPAO|50,00"), s("GALPAO(2/3)|30,00"), s("GALPAO|20,00")}, 5000, 5000},
        {"saídas de hoje", false, true, {s("GALPAO(2/3)|30,00"), s("GALPAO|20,00")}, 5000, 0},
        // The card lists what was paid and counts what the operator pays.
        {"entradas até hoje", true, false, {s("GALPAO|40,00"), s("FATURA(2/3)|25,00"), s("FATURA|100,00")}, 13700, 2500},
        {"entradas de hoje", true, true, {s("GALPAO|40,00"), s("FATURA|100,00"), s("FATURA|60,00")}, 19700, 0},
    };
    for (const TCaso& c : casos) {
        const TLembretes::TListaContas lista = c.entradas ? l.Entradas(hoje, c.soHoje) : l.Saidas(hoje, c.soHoje);
        EXPECT_EQ(documentosLembretesTest(lista), c.esperados) << c.nome;
        EXPECT_EQ(lista.noPrazo, TCentavos::DeCentavos(c.noPrazo)) << c.nome;
        EXPECT_EQ(lista.vencidas, TCentavos::DeCentavos(c.vencidas)) << c.nome;
    }

    const TLembretes::TListaContas saidas = l.Saidas(hoje, false);
    const TLembretes::TConta& vencida = saidas.contas.at(0);
    EXPECT_EQ(vencida.sTipoCta, s("FIXA"));
    EXPECT_EQ(vencida.sCategoria, s("ALUGUEL"));
    EXPECT_EQ(vencida.sTipoOrigDest, s("FORNECEDOR"));
    EXPECT_EQ(vencida.sOrigDest, s("IMOBILIARIA"));
    EXPECT_EQ(vencida.sMeioPgt, s("BOLETO"));
    EXPECT_EQ(vencida.sNumDoc, s("DOC-VENCIDO"));
    const TLembretes::TConta& recorrente = saidas.contas.at(2);
    EXPECT_EQ(recorrente.sMeioPgt, s("OUTROS"));
    EXPECT_EQ(recorrente.sStatus, s("EM ABERTO"));
    EXPECT_EQ(recorrente.iCodPgt, -1);

    const TLembretes::TListaContas entradas = l.Entradas(hoje, true);
    EXPECT_EQ(entradas.contas.at(1).sMeioPgt, s("CARTÃO CRÉDITO"));
    EXPECT_EQ(entradas.contas.at(1).iCodPgt, 9201);
    EXPECT_EQ(entradas.contas.at(1).sOrigDest, s("CLIENTE A PRAZO"));
    EXPECT_EQ(entradas.contas.at(2).sMeioPgt, s("CHEQUE"));

    EXPECT_TRUE(l.TemSaidaHoje(hoje));
    EXPECT_TRUE(l.TemEntradaHoje(hoje));
    EXPECT_FALSE(l.TemSaidaHoje(QDate(2027, 3, 16)));
    EXPECT_FALSE(l.TemEntradaHoje(QDate(2027, 3, 16)));
}

TEST(Lembretes, JanelaDeSaidasPintaVencidasEFiltraHoje)
{
    TTesteBanco b;
    contasLembretesTest(b);
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmLmbCtasPg"), *b.dm, nullptr);
    auto* frm = qobject_cast<TFrmLmbCtas*>(janela.get());
    ASSERT_NE(frm, nullptr);
    frm->Agora = [] { return momentoLembretesTest(2027, 3, 15); };
    frm->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frm->windowTitle(), s("LEMBRETES DE SAÍDAS FINANCEIRAS"));
    EXPECT_FALSE(frm->ChkHoje->isChecked());
    ASSERT_EQ(frm->DBGrid1->rowCount(), 3);
    EXPECT_EQ(frm->DBGrid1->item(0, 0)->text(), s("15/02/2027"));
    EXPECT_EQ(frm->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(frm->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(frm->EdtVencidas->text(), s("50,00"));
    EXPECT_EQ(frm->EdtNoPrazo->text(), s("50,00"));
    EXPECT_EQ(frm->EdtGeral->text(), s("100,00"));
    frm->ChkHoje->click();
    EXPECT_EQ(frm->DBGrid1->rowCount(), 2);
    EXPECT_EQ(frm->EdtVencidas->text(), s("0,00"));

    std::unique_ptr<QDialog> rc = Janelas::CriaModal(s("TFrmLmbCtasRc"), *b.dm, nullptr);
    auto* entradas = qobject_cast<TFrmLmbCtas*>(rc.get());
    ASSERT_NE(entradas, nullptr);
    entradas->Agora = [] { return momentoLembretesTest(2027, 3, 15); };
    entradas->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(entradas->windowTitle(), s("LEMBRETES DE ENTRADAS FINANCEIRAS"));
    EXPECT_EQ(entradas->DBGrid1->rowCount(), 3);
    EXPECT_EQ(entradas->EdtNoPrazo->text(), s("137,00"));
    EXPECT_EQ(entradas->DBGrid1->horizontalHeaderItem(8)->text(), s("Receber de\nDescrição"));
}

TEST(Lembretes, InstrucoesSemNavegadorAvisam)
{
    TTesteBanco b;
    TFrmLmbPgtCart carteira(*b.dm);
    TFrmLmbAniver aniver(*b.dm);
    TFrmLmbCtasPg saidas(*b.dm);
    for (QPushButton* botao : {carteira.BtnInstrucoes, aniver.BtnInstrucoes, saidas.BtnInstrucoes}) {
        b.msg.ditas.clear();
        // The test installation names no site: nothing is opened, the notice is shown.
        botao->click();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
    }
}

} // namespace
