// The general settings row: its columns and first values after the scripts, how flags read,
// saving the settings window's choices (cash mode into the main module, the custom field, the
// information notes), the window driven offscreen, and the two database objects that follow two
// settings, rebuilt once the tables they read exist and left in place when the engine refuses.
#include "access/Config.h"
#include "access/FrmConfig.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compares whole texts, so a message that differs by one accent or blank counts as zero. Each
// match adds a bool as 1, which lets the tests assert how many times a message was said even when
// others were said around it.
int Conta(const TMensagensRoteiro& msg, const QString& texto)
{
    int n = 0;
    for (const auto& d : msg.ditas)
        n += d.texto == texto;
    return n;
}

// Reads without a WHERE, which works because the settings table holds a single row; the first test
// below asserts that count. The QVariant keeps SQL null apart from empty text, and several tests
// depend on that difference.
QVariant Coluna(TTesteBanco& b, const QString& coluna)
{
    return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CON_FIG").arg(coluna));
}

// An invoice item of an order or a sale, with the next key.
void ItemFaturaConfigTest(TTesteBanco& b, const QString& fatura, const QString& os, const QString& vnd)
{
    // The three codes are spliced in as SQL text, not bound, so a caller can pass NULL as a word.
    // The first arg fills %1 with the new key; the second call then fills %2 to %4 in one go.
    b.Sql(QStringLiteral("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) "
                         "VALUES (%1, %2, %3, %4)")
              .arg(b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")))
              .arg(fatura, os, vnd));
}

QString Numeros(TTesteBanco& b, int fatura)
{
    // toString turns a null into empty text, so a comparison with "" accepts either.
    return b.Valor(QStringLiteral("SELECT NUMEROS FROM NUMEROS_OS_VENDA(%1)").arg(fatura)).toString();
}

// Accepts the dialog of that name as soon as a modal loop shows it.
void AceitaQuandoVisivel(const QString& nome)
{
    // Has to be armed before the click that opens the dialog: a modal loop does not return to the
    // test until the dialog closes, but it still delivers timer events. The timer has no parent
    // and removes itself once it has found its dialog.
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // The name is checked because other dialogs, such as the settings window itself, can
            // be visible top-level widgets at the same moment and must not be accepted.
            if (d && d->isVisible() && d->objectName() == nome) {
                t->stop();
                // The timer is deleted later, not here, because this code is running inside its
                // own timeout signal.
                t->deleteLater();
                d->accept();
                return;
            }
        }
    });
    t->start();
}

} // namespace

TEST(Configuracao, EveryColumnOfTheRowWithItsWidthAndFirstValue)
{
    TTesteBanco b;
    b.dm->AbreCfgGer();
    // First values are compared as the literal text in the row, before any reading as on or off.
    // The row mixes spellings: CM_AVI_CTA starts as "True", CM_AVI_REV as "S" and CM_BLOQ_CLI as
    // "N".
    const struct {
        const char* coluna;
        int tamanho; // declared text length; 0 for an integer
        const char* valor; // null: no value
    } colunas[] = {
        {"CM_PLA_NO_FUNDO", 10, "LOCAL"}, {"CM_MAIL_FROM", 3, "RAZ"}, {"CM_REMOV_NAO_FISCAL", 1, "N"},
        {"CM_AVI_CTA", 5, "True"}, {"CM_POP_EST", 5, "True"}, {"CM_POP_CAR", 5, "True"}, {"CM_AVI_REV", 1, "S"},
        {"CM_CLI_OK_INATIV", 5, nullptr}, {"CM_PED_CPF", 5, nullptr}, {"CM_VAL_CPF", 5, nullptr},
        {"CM_VAL_MKT", 1, nullptr}, {"CM_VERIF_CAD_CLI", 1, "N"}, {"CM_AVISO_DIV_CLI", 1, nullptr},
        {"CM_BLOQ_CLI", 1, "N"}, {"CM_BLOQ_CLI_ABERTO", 1, "N"}, {"CM_ADD_PERSONALIZADO", 1, "N"},
        {"CM_TIT_PERSONALIZADO", 30, nullptr},
        {"CM_KM_OS", 1, nullptr}, {"CM_AVI_QTD_ORC", 5, nullptr}, {"CM_OS_COM_VND", 5, nullptr},
        {"CM_OS_COM_FUN", 5, nullptr}, {"CM_NAO_DUPLIC", 5, nullptr}, {"CM_GAR_OS", 5, nullptr},
        {"CM_ROD_APE", 5, nullptr}, {"CM_DAT_OS", 1, nullptr}, {"CM_BLQ_OS_IMP", 1, nullptr},
        {"CM_TER_EST", 5, nullptr}, {"CM_PEDE_SV_NFE", 5, nullptr}, {"CM_PED_GER_ENT", 1, nullptr},
        {"CM_AVI_RIMP_OS", 1, nullptr},
        {"CM_VND_BAL_PROD_DISP", 5, nullptr}, {"CM_SEL_FUN_VND_BAL", 1, nullptr}, {"CM_BLOQ_VND_BAL", 1, "N"},
        {"CM_VALID_ORC", 0, "7"}, {"CM_BLOQ_IMP_CAB", 1, "N"},
        {"CM_ESC_VAL_CMP", 1, nullptr}, {"CM_PED_TIP_VAL", 1, nullptr}, {"CM_CMP_BUS", 10, nullptr},
        {"CM_PEC_EST", 1, nullptr}, {"CM_PESQ_PROD_ZERO", 1, nullptr}, {"CM_ABAS_PESQ_PROD", 1, "N"},
        {"CM_INC_COD_AUT", 50, nullptr}, {"CM_EDT_VAL_VND", 1, nullptr}, {"CM_CFOP_ENT_PDR", 4, nullptr},
        {"CM_CFOP_ENT_INSUMO_PDR", 4, nullptr}, {"CM_VALOR_INSUMO", 15, "MEDIACUSTO"}, {"CM_PODE_CAD_INSUMO", 5, "S"},
        {"CM_ENV_CAIXA", 10, "SELECIONAR"}, {"CM_CXA_AUTO", 0, "1"}, {"CM_CXA_AUTO_SANGRIA", 10, "SEMPRE"},
        {"CM_BCO_CTA_SANGRIA", 0, "1"}, {"CM_BTN_VND", 20, nullptr}, {"CM_BTN_ORC_VND", 20, nullptr},
        {"CM_BTN_OS", 20, nullptr}, {"CM_PROF_ABERTO", 1, nullptr}, {"CM_INC_PLACA", 1, nullptr},
        {"CM_BLT_CART_PGO", 5, "False"}, {"CM_INF_BLT", 5, nullptr}, {"CM_INF_CHQ", 5, nullptr},
        {"CM_INF_CARD", 5, nullptr}, {"CM_INF_RSV", 5, nullptr}, {"CM_INF_PGT_CART", 5, nullptr},
        {"CM_INF_CPF", 5, nullptr}, {"CM_INF_ES", 5, nullptr}, {"CM_INF_IMP", 5, "True"},
        {"CM_INF_BCK", 5, "True"}, {"CM_INF_MATRIZ", 5, "True"}, {"CM_INF_PREENCHE_NFE", 5, "S"},
        {"CM_INF_PREENCHE_NFCE", 5, "S"}, {"CM_INF_PREENCHE_SAT", 5, "S"}, {"CM_CMH_IMP", 200, nullptr},
        {"CM_CALC_CART", 2, "QT"}, {"CM_IMP_SV", 3, nullptr}, {"CM_PED_SAI_OS", 5, nullptr},
        {"CM_COD_ECF", 20, nullptr}, {"CM_OCU_LADO", 1, nullptr}, {"CM_TIRA_TRACO", 1, nullptr},
        {"CM_LOG_PROD_OS", 1, "N"}, {"CM_MYSQL", 30, nullptr},
        {"CM_LAN_FLX", 5, nullptr}, {"CM_PAF_INFO_CHQ", 5, nullptr}, {"CM_POD_SRZ_ECF", 5, nullptr},
        {"CM_CMS_FUN", 5, nullptr}, {"CM_RCB_CRT", 5, nullptr}, {"CM_RCB_OS", 5, nullptr},
        {"CM_ULT_GAR_TIA", 5, nullptr}, {"CM_ULT_ROD_APE", 5, nullptr}, {"CM_PROD_VAL_ZERO", 5, nullptr},
        {"CM_SV_CPF_INV", 5, nullptr},
    };
    for (const auto& c : colunas) {
        const QString coluna = s(c.coluna);
        SCOPED_TRACE(c.coluna);
        // Stops the test at the first missing column, since the width and value checks below would
        // have nothing to read. The trace above puts the column's name in the failure.
        ASSERT_TRUE(b.dm->TemCampo(coluna, s("TAB_CON_FIG")));
        if (c.tamanho > 0)
            EXPECT_TRUE(b.dm->TamanhoCampo(coluna, s("TAB_CON_FIG"), c.tamanho));
        // Integers are compared through their text too, so CM_VALID_ORC is expected as "7". A
        // column without an expected value must be truly null; empty text in it fails.
        const QVariant v = Coluna(b, coluna);
        if (c.valor)
            EXPECT_EQ(v.toString(), s(c.valor));
        else
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    }
    // Checked for presence only, with no claim about its width or first value.
    EXPECT_TRUE(b.dm->TemCampo(s("CM_USA_CAB"), s("TAB_CON_FIG")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CON_FIG")).toInt(), 1);
}

TEST(Configuracao, FlagsReadOnWithSOrTrueInAnyCaseAndOffOtherwise)
{
    // Surrounding blanks and case are ignored, then the whole word must be S or TRUE. So " TRUE"
    // is on, while "SIM", "1" and "T" are off although they look affirmative.
    const struct {
        QString texto;
        bool ligado;
    } casos[] = {
        {s("S"), true},     {s("s"), true},      {s(" S "), true},  {s("true"), true}, {s("True"), true},
        {s(" TRUE"), true}, {s("N"), false},     {s("False"), false}, {s(""), false},  {QString(), false},
        {s("   "), false},  {s("SIM"), false},   {s("1"), false},   {s("T"), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Texto::StringToBoolean(c.texto), c.ligado) << c.texto.toStdString();

    // The window reads the row the same way; a null column is off.
    TTesteBanco b;
    // Covers the five shapes a column can have: padded lower case, a single letter, the word for
    // off, null and empty text. The first two must read as on and the other three as off.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVI_CTA = ' true ', CM_POP_EST = 's', CM_POP_CAR = 'False', "
            "CM_VAL_CPF = NULL, CM_PED_CPF = ''"));
    TConfig cfg(*b.dm);
    const TConfiguracao c = cfg.Carrega();
    EXPECT_TRUE(c.Flag(s("CM_AVI_CTA")));
    EXPECT_TRUE(c.Flag(s("CM_POP_EST")));
    EXPECT_FALSE(c.Flag(s("CM_POP_CAR")));
    EXPECT_FALSE(c.Flag(s("CM_VAL_CPF")));
    EXPECT_FALSE(c.Flag(s("CM_PED_CPF")));
}

TEST(Configuracao, SavingWritesEveryFlagAsSOrNAndTheChoices)
{
    TTesteBanco b;
    // Staff of every kind, so that no option that needs one is turned off.
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_VND_BAL, CM_GER_ENT, CM_VND_DOR, CM_SV_OS) VALUES (1, 'ANA', 'S', 'S', 'S', 'S')"));
    TConfig cfg(*b.dm);
    TConfiguracao c = cfg.Carrega();
    EXPECT_EQ(c.sMailFrom, s("RAZ"));
    EXPECT_FALSE(c.bFundoServidor);
    // Inverting what was loaded makes every flag differ from its stored meaning, so a column the
    // save forgot would show up below. A null or "N" turns on and must be stored as "S"; a "True"
    // turns off and must be stored as "N".
    for (const QString& coluna : TConfig::ColunasFlag())
        c.flags[coluna] = !c.Flag(coluna);
    c.sMailFrom = s("FAN");
    c.bFundoServidor = true;
    c.sTitPersonalizado = s("FROTA");
    // This choice is stored as a word rather than as a flag: false is expected in
    // CM_CXA_AUTO_SANGRIA as "DIA", where the fresh row has "SEMPRE".
    c.bSangriaSempre = false;
    c.sBtnVnd = s("FATURAR");
    c.sBtnOrcVnd = s("VENDA");
    c.sBtnOs = s("ABRE");
    // Filled in by the save when it stops, with the page and control the user has to go to. Here
    // it is only a required argument.
    TConfig::TParada parada;
    ASSERT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);

    // The expected value comes from c after the save. Salva can change the settings it is given,
    // as the cash mode and refused rebuild tests show, so c holds what was meant to be stored.
    for (const QString& coluna : TConfig::ColunasFlag())
        EXPECT_EQ(Coluna(b, coluna).toString(), c.Flag(coluna) ? s("S") : s("N")) << coluna.toStdString();
    EXPECT_EQ(Coluna(b, s("CM_MAIL_FROM")).toString(), s("FAN"));
    EXPECT_EQ(Coluna(b, s("CM_PLA_NO_FUNDO")).toString(), s("SERVIDOR"));
    EXPECT_EQ(Coluna(b, s("CM_TIT_PERSONALIZADO")).toString(), s("FROTA"));
    EXPECT_EQ(Coluna(b, s("CM_CXA_AUTO_SANGRIA")).toString(), s("DIA"));
    EXPECT_EQ(Coluna(b, s("CM_BTN_VND")).toString(), s("FATURAR"));
    EXPECT_EQ(Coluna(b, s("CM_BTN_ORC_VND")).toString(), s("VENDA"));
    EXPECT_EQ(Coluna(b, s("CM_BTN_OS")).toString(), s("ABRE"));
    // Columns the window does not edit stay as they were; the shared snapshot sees the new row.
    EXPECT_EQ(Coluna(b, s("CM_VALOR_INSUMO")).toString(), s("MEDIACUSTO"));
    EXPECT_TRUE(Coluna(b, s("CM_INF_BLT")).isNull());
    EXPECT_EQ(b.dm->QryCfgGer.Texto(s("CM_PLA_NO_FUNDO")), s("SERVIDOR"));
    // A plain successful save says nothing: no question, no notice.
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // A sender that none of the three choices stands for is kept.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'XYZ'"));
    // Loads and saves with nothing changed in between. The unknown sender has to survive that
    // round trip instead of falling back to one of the known choices.
    c = cfg.Carrega();
    ASSERT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);
    EXPECT_EQ(Coluna(b, s("CM_MAIL_FROM")).toString(), s("XYZ"));
}

TEST(Configuracao, CashModeIsStoredAndTheMainModuleFollowsIt)
{
    // The question depends on the stored mode, not on the new choice alone: only the rows that
    // start from "AUTOMATICO" are asked. In the last two rows the answer is No, so the stored text
    // stays "AUTOMATICO" whatever was chosen.
    const struct {
        const char* antes;
        TModoCaixa escolha;
        bool resposta; // to the question when automatic cash is being left
        const char* gravado;
        bool bSemCaixa;
        bool perguntou;
    } casos[] = {
        {"SELECIONAR", TModoCaixa::Automatico, false, "AUTOMATICO", false, false},
        {"SELECIONAR", TModoCaixa::Manual, false, "QUESTIONAR", false, false},
        {"QUESTIONAR", TModoCaixa::SemCaixa, false, "SEMCAIXA", true, false},
        {"SEMCAIXA", TModoCaixa::Manual, false, "QUESTIONAR", false, false},
        {"AUTOMATICO", TModoCaixa::Manual, true, "QUESTIONAR", false, true},
        {"AUTOMATICO", TModoCaixa::SemCaixa, true, "SEMCAIXA", true, true},
        {"AUTOMATICO", TModoCaixa::Manual, false, "AUTOMATICO", false, true},
        {"AUTOMATICO", TModoCaixa::SemCaixa, false, "AUTOMATICO", false, true},
    };
    const QString pergunta = s("Você está desativando o CAIXA AUTOMÁTICO. Antes de continuar: Certifique-se de que o "
                               "sistema não esta sendo utilizado em nenhum outro computador.\rDeseja continuar?");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.gravado);
        TTesteBanco b;
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = '%1', CM_CXA_AUTO = 4").arg(s(c.antes)));
        b.dm->iCodCxaAuto = 4;
        b.dm->iCodMovCxaAuto = 9;
        // Starts at the opposite of the expected result, so the check after the save passes only
        // if the save really set it.
        b.dm->bSemCaixa = !c.bSemCaixa;
        b.msg.respostas = {c.resposta};
        TConfig cfg(*b.dm);
        TConfiguracao conf = cfg.Carrega();
        // Loading records the stored text before the choice changes. A fresh "SELECIONAR"
        // therefore remains distinguishable from a stored "AUTOMATICO", and leaving it asks
        // nothing.
        EXPECT_EQ(cfg.sTipoCaixaAnterior, s(c.antes));
        conf.caixa = c.escolha;
        TConfig::TParada parada;
        // Answering No is not a failure: the save still ends as Salvo, with the automatic mode put
        // back.
        ASSERT_EQ(cfg.Salva(conf, parada), TConfig::TFimSalva::Salvo);
        EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s(c.gravado));
        EXPECT_EQ(b.dm->bSemCaixa, c.bSemCaixa);
        // Only working without cash clears the two codes to -1. In the other modes, the refused
        // exit included, they keep the 4 and 9 set above.
        EXPECT_EQ(b.dm->iCodCxaAuto, c.bSemCaixa ? -1 : 4);
        EXPECT_EQ(b.dm->iCodMovCxaAuto, c.bSemCaixa ? -1 : 9);
        EXPECT_EQ(Conta(b.msg, pergunta), c.perguntou ? 1 : 0);
        // The register's code is the cash subsystem's: saving leaves it.
        EXPECT_EQ(Coluna(b, s("CM_CXA_AUTO")).toInt(), 4);
    }
}

// Leaving the automatic cash desk closes its open day now, bled out; answering No closes nothing,
// and a closing the database refuses saves nothing and keeps the automatic mode.
TEST(Configuracao, LeavingTheAutomaticCashDeskClosesItsDay)
{
    const struct {
        const char* caso;
        bool resposta;
        bool recusa; // the database refuses the closing
        const char* gravado;
        const char* dia;
    } casos[] = {
        {"yes closes the day", true, false, "QUESTIONAR", "FECHADO"},
        {"no keeps it", false, false, "AUTOMATICO", "ABERTO"},
        {"a refused closing saves nothing", true, true, "AUTOMATICO", "ABERTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'AUTOMATICO'"));
        // The day is obtained first because the movement inserted next refers to its code.
        const int dia = b.dm->DiaMovimentoCaixaAutomatico();
        // Puts 25 in the desk, so that closing the day has an amount to take out. The counts
        // further down expect exactly one row in TAB_CAD_SGR when the day closes and none
        // otherwise.
        b.Sql(QStringLiteral("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_TIPO, CM_VALOR) "
                             "VALUES (%1, %2, %3, 'DIN', 25)")
                  .arg(b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA")))
                  .arg(b.dm->iCodCxaAuto)
                  .arg(dia));
        if (c.recusa) {
            // The exception must exist before the trigger that raises it can be created. The
            // trigger blocks the insert into TAB_CAD_SGR, so the closing fails on one of its steps
            // and the day must still be found open afterwards.
            b.Sql(s("CREATE EXCEPTION E_TESTE_CFG_CAIXA 'sangria recusada'"));
            b.Sql(s("CREATE TRIGGER T_TESTE_CFG_CAIXA FOR TAB_CAD_SGR BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CFG_CAIXA; END"));
        }
        b.msg.respostas = {c.resposta};
        TConfig cfg(*b.dm);
        TConfiguracao conf = cfg.Carrega();
        conf.caixa = TModoCaixa::Manual;
        TConfig::TParada parada;
        EXPECT_EQ(cfg.Salva(conf, parada), c.recusa ? TConfig::TFimSalva::Falhou : TConfig::TFimSalva::Salvo);
        // The save writes the effective mode back into the settings it was given. Manual survives
        // only when the user said Yes and the closing worked; otherwise the caller finds
        // Automatico and can show it.
        EXPECT_EQ(conf.caixa, c.resposta && !c.recusa ? TModoCaixa::Manual : TModoCaixa::Automatico);
        EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s(c.gravado));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = %1").arg(dia)).toString(), s(c.dia));
        // qstrcmp compares the characters; == on two char pointers would compare addresses. The
        // withdrawal count must agree with the state of the day, so a refused closing may not
        // leave a row behind.
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SGR")).toInt(), qstrcmp(c.dia, "FECHADO") == 0 ? 1 : 0);
        // On a refusal the error comes after the question. In the other two cases the question is
        // the last thing said, so no notice follows a successful save.
        EXPECT_EQ(b.msg.ditas.last().tipo, c.recusa ? TTipoMensagem::Erro : TTipoMensagem::Pergunta);
    }
}

TEST(Configuracao, CustomFieldNeedsATitleOnlyWhileItIsOn)
{
    // A title made only of blanks counts as missing, but only while the field is on. With the
    // field off, even "   " is accepted and stored as typed.
    const struct {
        bool ligado;
        const char* titulo;
        bool salva;
    } casos[] = {
        {true, "   ", false}, {true, "", false}, {true, " PLACA 2 ", true}, {false, "   ", true}, {false, "", true},
    };
    const QString aviso = s("Para adicionar o campo PERSONALIZADO, é necessário preencher o TÍTULO do campo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        TTesteBanco b;
        TConfig cfg(*b.dm);
        TConfiguracao conf = cfg.Carrega();
        conf.flags[s("CM_ADD_PERSONALIZADO")] = c.ligado;
        // Changed along with the custom field as a witness: it starts as "N", so finding it still
        // "N" after a stop shows that no part of the row was written.
        conf.flags[s("CM_BLOQ_CLI")] = true;
        conf.sTitPersonalizado = s(c.titulo);
        TConfig::TParada parada;
        const auto fim = cfg.Salva(conf, parada);
        if (c.salva) {
            EXPECT_EQ(fim, TConfig::TFimSalva::Salvo);
            EXPECT_EQ(Coluna(b, s("CM_TIT_PERSONALIZADO")).toString(), s(c.titulo)); // unchanged, blanks too
            EXPECT_EQ(Coluna(b, s("CM_ADD_PERSONALIZADO")).toString(), c.ligado ? s("S") : s("N"));
            EXPECT_EQ(Conta(b.msg, aviso), 0);
        } else {
            EXPECT_EQ(fim, TConfig::TFimSalva::Parado);
            // The stop is reported by object names, the same ones the window's widgets carry, so
            // that the window can bring up the right page.
            EXPECT_EQ(parada.pagina, s("TabClientes"));
            EXPECT_EQ(parada.controle, s("EdtTitPersonalizado"));
            EXPECT_EQ(Conta(b.msg, aviso), 1);
            // Nothing was written.
            EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI")).toString(), s("N"));
            EXPECT_EQ(Coluna(b, s("CM_ADD_PERSONALIZADO")).toString(), s("N"));
        }
    }
}

TEST(Configuracao, ReactivatedInformationNotesAreWrittenTrueWithTheRest)
{
    TTesteBanco b;
    b.dm->AbreCfgGer();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_BLT = 'False', CM_INF_IMP = 'False', CM_INF_BCK = 'False'"));
    TConfig cfg(*b.dm);
    // Prepared answers are used in order: the first call gets No and returns false, the second
    // gets Yes and returns true.
    b.msg.respostas = {false, true};
    EXPECT_FALSE(cfg.PerguntaReativaInformacoes());
    EXPECT_TRUE(cfg.PerguntaReativaInformacoes());
    EXPECT_EQ(Conta(b.msg, s("Essa função irá ativar todas as janelas de informações do sistema novamente. "
                             "Deseja continuar?")),
              2);
    TConfiguracao c = cfg.Carrega();
    // Asking only yields the answer. The caller carries a Yes into the save through this field,
    // and the columns are written together with the other settings.
    c.bReativaInformacoes = true;
    TConfig::TParada parada;
    ASSERT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);
    // These columns are stored as the word "True", unlike the flags, which the save writes as "S"
    // or "N".
    for (const QString& coluna : TConfig::ColunasInformacao())
        EXPECT_EQ(Coluna(b, coluna).toString(), s("True")) << coluna.toStdString();
    EXPECT_EQ(TConfig::ColunasInformacao().size(), 8);
    EXPECT_EQ(Coluna(b, s("CM_INF_BCK")).toString(), s("False")); // not one of the eight
    // The fresh row's "SELECIONAR" loads as automatic cash, so a save that never touched the cash
    // mode still rewrites it as "AUTOMATICO".
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("AUTOMATICO"));
}

TEST(Configuracao, SavingWithoutTheRowIsAnErrorNotASuccess)
{
    TTesteBanco b;
    TConfig cfg(*b.dm);
    TConfiguracao c = cfg.Carrega();
    // The row is deleted after loading, so the settings in hand are complete and only the write
    // has no target. In SQL an UPDATE that matches no row is not an error, so this case could
    // otherwise pass for a saved one.
    b.Sql(s("DELETE FROM TAB_CON_FIG"));
    TConfig::TParada parada;
    EXPECT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Falhou);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Erro);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Não foi possível salvar o registro. Tente novamente."));
    // A failed save must leave the main module as it was.
    EXPECT_FALSE(b.dm->bSemCaixa);
}

// ---- the window ----------------------------------------------------------------------------------

class JanelaConfig : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmConfig> frm;

    // Kept apart from the setup so that a test can prepare the settings row first; the window
    // shows what the row held when it was opened.
    void Abre()
    {
        frm = std::make_unique<TFrmConfig>(*b.dm);
        frm->show();
    }
    // Finds a child by type and object name, so those names are part of what the tests fix. EXPECT
    // is used because gtest's ASSERT cannot be used in a function that returns a value; the
    // failure message carries the missing name.
    template <class T>
    T* Acha(const char* nome)
    {
        auto* w = frm->findChild<T*>(s(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
};

TEST_F(JanelaConfig, OpensOnTheRowAndSavesTheChoicesMade)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PLA_NO_FUNDO = 'SERVIDOR', CM_BLOQ_CLI = 'S', CM_BTN_OS = 'CAIXA'"));
    Abre();
    EXPECT_EQ(frm->windowTitle(), s("CONFIGURAÇÕES DO PROGRAMA"));
    auto* pg = Acha<QTabWidget>("PgConfig");
    ASSERT_NE(pg, nullptr);
    EXPECT_EQ(pg->currentWidget()->objectName(), s("TabGerais"));
    QStringList abas;
    // Fixes both the captions and their order.
    for (int i = 0; i < pg->count(); ++i)
        abas << pg->tabText(i);
    EXPECT_EQ(abas, (QStringList{s("GERAIS"), s("CLIENTES"), s("OFICINA"), s("VENDA"), s("PRODUTOS"), s("CAIXA"), s("PROFISSIONAIS"),
                                 s("FINANCEIRO")}));

    EXPECT_TRUE(Acha<QRadioButton>("RadFundoServidor")->isChecked());
    EXPECT_TRUE(Acha<QRadioButton>("RadMailRazao")->isChecked());
    EXPECT_TRUE(Acha<QCheckBox>("ChkBloqCli")->isChecked());
    EXPECT_FALSE(Acha<QCheckBox>("ChkValMkt")->isChecked()); // null
    EXPECT_TRUE(Acha<QCheckBox>("ChkAviCta")->isChecked());  // "True"
    // A fresh installation's "SELECIONAR" shows as automatic cash, with its group.
    EXPECT_TRUE(Acha<QRadioButton>("radCaixaAuto")->isChecked());
    auto* auto_ = Acha<QGroupBox>("GrpCaixaAuto");
    auto* manual = Acha<QGroupBox>("GrpCaixaManual");
    // isHidden tells whether the group itself was hidden. isVisible would also be false for a
    // group that is merely on a page behind the current one, so it could not tell the two groups
    // apart here.
    EXPECT_FALSE(auto_->isHidden());
    EXPECT_TRUE(manual->isHidden());
    EXPECT_TRUE(Acha<QRadioButton>("RadSangriaSempre")->isChecked());
    EXPECT_EQ(Acha<QComboBox>("CmbBtnOs")->currentText(), s("Enviar ao caixa"));
    EXPECT_EQ(Acha<QComboBox>("CmbBtnVnd")->currentIndex(), -1); // empty: nothing chosen, kept
    // The title of the custom field stays covered while there is no such field.
    auto* capa = Acha<QWidget>("PnlPersonalizado");
    // The page has to be in front before isVisible says anything about the cover panel.
    pg->setCurrentWidget(Acha<QWidget>("TabClientes"));
    EXPECT_TRUE(capa->isVisible());
    Acha<QCheckBox>("ChkCampoPersonalizado")->click();
    EXPECT_FALSE(capa->isVisible());
    Acha<QLineEdit>("EdtTitPersonalizado")->setText(s("FROTA"));

    Acha<QRadioButton>("radCaixaManual")->click();
    EXPECT_TRUE(auto_->isHidden());
    EXPECT_FALSE(manual->isHidden());
    // Only the manual mode has its own group. Choosing no cash at all hides it and brings the
    // automatic group back.
    Acha<QRadioButton>("RadSemCaixa")->click();
    EXPECT_FALSE(auto_->isHidden());
    EXPECT_TRUE(manual->isHidden());
    Acha<QRadioButton>("radCaixaManual")->click();
    // The fourth entry of the list, which is stored as "FATURAR" below.
    Acha<QComboBox>("CmbBtnVnd")->setCurrentIndex(3);
    Acha<QRadioButton>("RadMailEmail")->click();
    Acha<QRadioButton>("RadFundoLocal")->click();
    Acha<QCheckBox>("ChkBloqCli")->click();
    Acha<QCheckBox>("ChkValMkt")->click();

    // The click runs the save and closes the window before it returns, so the row can be read at
    // once.
    Acha<QPushButton>("BtnSalva")->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("QUESTIONAR"));
    EXPECT_EQ(Coluna(b, s("CM_BTN_VND")).toString(), s("FATURAR"));
    // Not touched in the window: it was loaded as "CAIXA", shown by its caption and must be
    // written back as the same word.
    EXPECT_EQ(Coluna(b, s("CM_BTN_OS")).toString(), s("CAIXA"));
    EXPECT_EQ(Coluna(b, s("CM_MAIL_FROM")).toString(), s("MAI"));
    EXPECT_EQ(Coluna(b, s("CM_PLA_NO_FUNDO")).toString(), s("LOCAL"));
    EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI")).toString(), s("N"));
    EXPECT_EQ(Coluna(b, s("CM_VAL_MKT")).toString(), s("S"));
    EXPECT_EQ(Coluna(b, s("CM_ADD_PERSONALIZADO")).toString(), s("S"));
    EXPECT_EQ(Coluna(b, s("CM_TIT_PERSONALIZADO")).toString(), s("FROTA"));
    EXPECT_FALSE(b.dm->bSemCaixa);
}

TEST_F(JanelaConfig, SavingIsTheOnlyWayOutAndAStopKeepsItOpenOnTheField)
{
    Abre();
    const QString aviso = s("Utilize o botão: SAIR E SALVAR CONFIGURAÇÕES.");
    // Escape and close() are two separate ways out, and both must be refused with the same notice,
    // hence the count of two. The title bar offers no close button either.
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(Conta(b.msg, aviso), 2);
    EXPECT_FALSE(frm->windowFlags() & Qt::WindowCloseButtonHint);

    Acha<QCheckBox>("ChkCampoPersonalizado")->click();
    Acha<QLineEdit>("EdtTitPersonalizado")->setText(s("  "));
    // A valid choice is made next to the invalid title. The stop must hold back this one too, so
    // the stored cash mode is still "SELECIONAR" afterwards.
    Acha<QRadioButton>("RadSemCaixa")->click();
    Acha<QPushButton>("BtnSalva")->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(Acha<QTabWidget>("PgConfig")->currentWidget()->objectName(), s("TabClientes"));
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("SELECIONAR"));

    // Only the title is corrected. The no-cash choice made before the stop is still in the window
    // and goes through with this second save.
    Acha<QLineEdit>("EdtTitPersonalizado")->setText(s("FROTA"));
    Acha<QPushButton>("BtnSalva")->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("SEMCAIXA"));
    EXPECT_TRUE(b.dm->bSemCaixa);
    EXPECT_EQ(b.dm->iCodCxaAuto, -1);
}

TEST_F(JanelaConfig, AfterTheDatabaseRefusedTheSaveTheWindowMayBeLeft)
{
    Abre();
    b.Sql(s("CREATE EXCEPTION E_TESTE_CFG 'configuração travada'"));
    // Created after the window has loaded, so opening works and any update of the row fails. The
    // exception must exist before its trigger.
    b.Sql(s("CREATE TRIGGER T_TESTE_CFG FOR TAB_CON_FIG BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_CFG; END"));
    Acha<QRadioButton>("RadSemCaixa")->click();
    Acha<QPushButton>("BtnSalva")->click();
    EXPECT_TRUE(frm->isVisible());
    // Exactly one message, which carries the engine's own text. No question comes first, because
    // the stored mode was "SELECIONAR" and not "AUTOMATICO".
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(s("configuração travada"))) << b.msg.ditas[0].texto.toStdString();
    EXPECT_FALSE(b.dm->bSemCaixa);
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("SELECIONAR"));
    // The same key is refused while no save has failed. After a failed one it closes the window as
    // Rejected, so a database that keeps refusing cannot hold the user in it.
    QTest::keyClick(frm.get(), Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Rejected);
}

TEST_F(JanelaConfig, LeavingAutomaticCashAnsweredNoShowsAutomaticAgainAndSavesIt)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'AUTOMATICO'"));
    Abre();
    Acha<QRadioButton>("radCaixaManual")->click();
    b.msg.respostas = {false};
    Acha<QPushButton>("BtnSalva")->click();
    // Answering No drops only the change of cash mode, not the save: the window still closes as
    // accepted and the question is the only message.
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(Coluna(b, s("CM_ENV_CAIXA")).toString(), s("AUTOMATICO"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
}

TEST_F(JanelaConfig, ReactivationButtons)
{
    // The signed-in user's silenced notices come back, nobody else's; the window stays.
    b.dm->iCodLogado = 7;
    // Message 1 is silenced for users 7 and 8 alike, so reactivating by message instead of by user
    // would be noticed.
    b.Sql(s("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_MOSTRAR) VALUES (1, 7, 'N')"));
    b.Sql(s("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_MOSTRAR) VALUES (2, 7, 'N')"));
    b.Sql(s("INSERT INTO TAB_MOSTRAR_MSG (CM_COD_MSG, CM_COD_USR, CM_MOSTRAR) VALUES (1, 8, 'N')"));
    Abre();
    auto* mensagens = Acha<QPushButton>("cxButton1");
    EXPECT_EQ(mensagens->text(), s("Reativar mensagens \"Não mostrar\""));
    mensagens->click();
    // LIST with an empty separator joins the values of all the user's rows: two reactivated
    // notices give "SS". The row order does not matter because both values must be equal.
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_MOSTRAR, '') FROM TAB_MOSTRAR_MSG WHERE CM_COD_USR = 7")).toString(), s("SS"));
    EXPECT_EQ(b.Valor(s("SELECT CM_MOSTRAR FROM TAB_MOSTRAR_MSG WHERE CM_COD_USR = 8")).toString(), s("N"));
    EXPECT_EQ(Conta(b.msg, s("Mensagens reativadas")), 1);
    EXPECT_TRUE(frm->isVisible());

    // No leaves everything; Yes saves the whole window with the notes on and closes it.
    Acha<QCheckBox>("ChkBloqCliAberto")->click();
    // One answer for each of the two clicks. The box clicked above is pending during both: No must
    // leave it unsaved, Yes must save it together with the notes.
    b.msg.respostas = {false, true};
    Acha<QPushButton>("BitBtn1")->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(Coluna(b, s("CM_INF_BLT")).isNull());
    EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI_ABERTO")).toString(), s("N"));
    Acha<QPushButton>("BitBtn1")->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(Coluna(b, s("CM_INF_BLT")).toString(), s("True"));
    EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI_ABERTO")).toString(), s("S"));
}

TEST_F(JanelaConfig, HelpPagesAndTheBlockingButtons)
{
    // Without the maker's site set no page can open.
    Abre();
    auto* menu = Acha<QMenu>("PopInstrucoes");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Acha<QWidget>("btnVideoAula2")->toolTip(), s("Instruções"));
    QStringList itens;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            itens << a->objectName();
    EXPECT_EQ(itens.size(), 10);
    // Triggers the actions directly, without opening the menu. With no site set, both kinds of
    // page end in the same message.
    frm->findChild<QAction*>(s("MnuPasso217"))->trigger();
    frm->findChild<QAction*>(s("MnuGuiaReferencia"))->trigger();
    EXPECT_EQ(Conta(b.msg, s("Não foi possível abrir o manual passo-a-passo.")), 2);

    // The base address ends in a slash, and the expected pages show that it is not doubled when
    // the path is added.
    Instalacao::GravaConfig(s("Online/Site"), s("https://suporte.example.com/"));
    EXPECT_EQ(TConfig::PaginaManual(217).toString(), s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=217"));
    EXPECT_EQ(TConfig::GuiaReferencia().toString(), s("https://suporte.example.com/video-aula/video-aulas.asp"));
    // An address that is not a web one gives an empty page address instead of one that points into
    // the local disk.
    Instalacao::GravaConfig(s("Online/Site"), s("file:///etc"));
    EXPECT_TRUE(TConfig::PaginaManual(217).isEmpty());

    // The balance settings and the exception list come with receivables control: offered only
    // once their windows exist, and each behind its right.
    EXPECT_FALSE(Acha<QPushButton>("btnConfig")->isHidden());
    EXPECT_FALSE(Acha<QPushButton>("cxButton2")->isHidden());
    frm.reset();
    {
        // While this scope lives, the two windows are not registered. The settings window has to
        // be opened inside it, since the buttons' visibility is checked on a window built under
        // that state, and it is destroyed before the scope ends.
        Janelas::TEscopo semJanelas;
        Abre();
        EXPECT_TRUE(Acha<QPushButton>("btnConfig")->isHidden());
        EXPECT_TRUE(Acha<QPushButton>("cxButton2")->isHidden());
        frm.reset();
    }
    Janelas::TEscopo escopo;
    QStringList abertas;
    // Builds a factory for one name. The dialog gets that name, which the automatic acceptance
    // looks for, and each creation is logged in abertas. The dialog belongs to the parent passed
    // in.
    const auto fabrica = [&abertas](const char* nome) {
        return [&abertas, nome](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            d->setObjectName(s(nome));
            abertas << s(nome);
            return d;
        };
    };
    Janelas::TRegistro saldos(s("TFrmConfigSaldoCli"), fabrica("FrmConfigSaldoCli"));
    Janelas::TRegistro excecao(s("TFrmListaExclusaoBloqCli"), fabrica("FrmListaExclusaoBloqCli"));
    Abre();
    auto* btnConfig = Acha<QPushButton>("btnConfig");
    auto* cxButton2 = Acha<QPushButton>("cxButton2");
    EXPECT_FALSE(btnConfig->isHidden());
    EXPECT_FALSE(cxButton2->isHidden());
    // Armed before the click, which blocks in the dialog's modal loop until it is accepted.
    AceitaQuandoVisivel(s("FrmConfigSaldoCli"));
    btnConfig->click(); // the built-in user holds every right
    EXPECT_EQ(abertas, QStringList{s("FrmConfigSaldoCli")});

    // A signed-in user denied screen 195 is asked to identify another user; cancelling opens nothing.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 195, 1)"));
    // The user changes while the window is already open, so the right has to be checked at the
    // moment of the click.
    b.dm->iCodLogado = 3;
    b.msg.tentativasID = {{.cancela = true}};
    cxButton2->click();
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 195);
    // Still the one entry from the first button: the cancelled identification created no dialog.
    EXPECT_EQ(abertas.size(), 1);
}

TEST_F(JanelaConfig, TheLauncherFindsTheWindowByItsClassName)
{
    // Created without a parent, so the pointer here is its only owner.
    std::unique_ptr<QDialog> j(Janelas::Cria(s("TFrmConfig"), *b.dm, nullptr));
    ASSERT_NE(j, nullptr);
    EXPECT_NE(qobject_cast<TFrmConfig*>(j.get()), nullptr);
}

// ---- the two objects -------------------------------------------------------------------------------

TEST(ObjetosConfig, WaitForTheirTablesThenFollowTheSavedSettings)
{
    TTesteBanco b;
    // A database from before the invoice tables (and the procedures the schema makes on them:
    // the cash day statement reads the invoice numbers).
    b.Sql(s("DROP PROCEDURE EXTRATO_CAIXA"));
    // The order follows the dependencies: the engine refuses to drop something that another object
    // still uses, so the statement goes before the procedure it calls, and the table goes last.
    b.Sql(s("DROP PROCEDURE NUMEROS_OS_VENDA"));
    b.Sql(s("DROP TRIGGER TAB_FATURA_BD0"));
    b.Sql(s("DROP TABLE TAB_ITENS_FATURA"));
    TConfig cfg(*b.dm);
    // A missing table is a state of its own, not a failure: nothing is created and the rebuild can
    // be tried again later.
    EXPECT_EQ(cfg.RecriaNumerosOsVenda(true), TConfig::TObjeto::Aguardando);
    // The commissions read only order and sale tables, which the schema has.
    EXPECT_EQ(cfg.RecriaComissao(true), TConfig::TObjeto::Pronto);
    // The start-up adjustment meets the same missing table and must also leave the procedure out.
    TConfig::AjustaObjetos(*b.dm);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'NUMEROS_OS_VENDA'")).toInt(), 0);

    // A setting changed while the tables are missing is saved all the same.
    TConfiguracao c = cfg.Carrega();
    c.flags[s("CM_INC_PLACA")] = true;
    TConfig::TParada parada;
    // Waiting for tables does not stop a save, unlike a rebuild the engine refuses. The setting is
    // stored now and takes effect when the procedure can be made.
    ASSERT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);

    // The invoice items arrive: only the columns the invoice numbers read.
    b.Sql(s("CREATE TABLE TAB_ITENS_FATURA (CM_COD_ITEM_FATURA INTEGER NOT NULL PRIMARY KEY, CM_COD_FATURA INTEGER, "
            "CM_COD_OS INTEGER, CM_COD_VND INTEGER)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_PLC_VEC, CM_TIP, CM_STA_TUS) VALUES (1, 12, 'ABC1234', 'OS', 'FATURADA')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_PLC_VEC, CM_TIP, CM_STA_TUS) VALUES (2, 15, 'XYZ9876', 'OS', 'EM ABERTO')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_PLC_VEC, CM_TIP, CM_STA_TUS) VALUES (3, 16, NULL, 'OS', 'EM ABERTO')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (1, 301, 'VENDA', 'QUITADA')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (2, 302, 'VENDA', 'QUITADA')"));
    // Invoice 1: orders 15 and 12 and sale 301; 2: two sales; 3: an order without a plate; 4: nothing.
    const char* itens[][3] = {{"1", "2", "NULL"}, {"1", "1", "NULL"}, {"1", "NULL", "1"}, {"2", "NULL", "2"},
                              {"2", "NULL", "1"}, {"3", "3", "NULL"}, {"3", "1", "NULL"}};
    for (const auto& i : itens)
        ItemFaturaConfigTest(b, s(i[0]), s(i[1]), s(i[2]));

    // At start the objects are made after the saved settings: plates on, open documents off.
    TConfig::AjustaObjetos(*b.dm);
    // Orders come first, each as number/plate and joined by commas, then the sales after a blank.
    // A kind with no items leaves out its whole label, as invoice 2 shows.
    EXPECT_EQ(Numeros(b, 1), s("OS:12/ABC1234,15/XYZ9876 VENDA:301"));
    EXPECT_EQ(Numeros(b, 2), s("VENDA:301,302"));
    EXPECT_EQ(Numeros(b, 3), s("OS:12/ABC1234,16")); // an order without a plate keeps its number
    EXPECT_EQ(Numeros(b, 4), s(""));
    // Selecting from it proves that the commissions object exists. It is empty because the orders
    // and sales inserted here name no professional and have no lines.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM COMISSAO")).toInt(), 0);

    // Switching the plates off in the window's save rebuilds the procedure at once.
    c = cfg.Carrega();
    c.flags[s("CM_INC_PLACA")] = false;
    ASSERT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);
    EXPECT_EQ(Numeros(b, 1), s("OS:12,15 VENDA:301"));
    EXPECT_EQ(Coluna(b, s("CM_INC_PLACA")).toString(), s("N"));
}

TEST(ObjetosConfig, ARefusedRebuildKeepsTheOldDefinitionAndTheOldSetting)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_PLC_VEC, CM_TIP, CM_STA_TUS) VALUES (1, 12, 'ABC1234', 'OS', 'FATURADA')"));
    // The sale code -1 matches no sale, so the invoice yields only its order.
    ItemFaturaConfigTest(b, s("1"), s("1"), s("-1"));
    TConfig cfg(*b.dm);
    // Sets the starting point: a working definition without plates, whose answer is checked again
    // after the refused rebuild.
    ASSERT_EQ(cfg.RecriaNumerosOsVenda(false), TConfig::TObjeto::Pronto);
    ASSERT_EQ(Numeros(b, 1), s("OS:12"));

    // The plate variant cannot be made without the plate column: the engine refuses it.
    // (The order-lines and reminder views read the plate too: they go first, or the engine keeps the
    // column.)
    b.Sql(s("DROP VIEW RELAT_OS"));
    b.Sql(s("DROP VIEW LMBREV"));
    b.Sql(s("DROP INDEX IDX_CAD_OS_PLC"));
    b.Sql(s("ALTER TABLE TAB_CAD_OS DROP CM_PLC_VEC"));
    TConfiguracao c = cfg.Carrega();
    c.flags[s("CM_INC_PLACA")] = true;
    // A second change, unrelated to the procedure, shows whether the refusal holds back the whole
    // save.
    c.flags[s("CM_BLOQ_CLI")] = true;
    TConfig::TParada parada;
    EXPECT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Parado);
    EXPECT_EQ(Conta(b.msg, TConfig::kNaoAlterou), 1);
    // The stop names the page to return to, just as a missing title does.
    EXPECT_EQ(parada.pagina, s("TabFinanceiro"));
    EXPECT_FALSE(c.Flag(s("CM_INC_PLACA"))); // the box goes back
    EXPECT_EQ(Numeros(b, 1), s("OS:12"));    // the procedure still answers
    // Still null, as in a fresh row: the setting and the procedure must not disagree, so neither
    // changes when the rebuild is refused.
    EXPECT_TRUE(Coluna(b, s("CM_INC_PLACA")).isNull());
    EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI")).toString(), s("N"));

    // Saving again, with the box back, goes through.
    EXPECT_EQ(cfg.Salva(c, parada), TConfig::TFimSalva::Salvo);
    EXPECT_EQ(Coluna(b, s("CM_INC_PLACA")).toString(), s("N"));
    EXPECT_EQ(Coluna(b, s("CM_BLOQ_CLI")).toString(), s("S"));
}

TEST(ObjetosConfig, CommissionsCountOpenDocumentsOnlyWhenAsked)
{
    TTesteBanco b;
    // Parts 100 less 10 give 90 and services 200 less 20 give 180. The subtotal is the gross 300,
    // and the discounts add up as 10 + 20 + 10 = 40, which leaves the total of 260.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_NOM_CLI, CM_VEC, CM_DAT_SAI, "
            "CM_VAL_PCS, CM_DES_PC, CM_VAL_SVS, CM_DES_SV, CM_VAL_TOT, CM_VAL_DES, CM_COD_FUN) "
            "VALUES (1, 12, 'OS', 'FATURADA', 'JOSE', 'GOL', '2024-03-05', 100, 10, 200, 20, 260, 10, 5)"));
    // An open order, expected only in the second variant. It has no date, and no amounts besides
    // its total.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_FUN, CM_VAL_TOT) "
            "VALUES (2, 13, 'OS', 'EM ABERTO', 5, 50)"));
    // Invoiced but of another type, so it must appear in neither variant.
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_FUN) VALUES (3, 14, 'OC', 'FATURADA', 5)"));
    // Two service lines of the same professional and percentage make one row; a part line is one.
    b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_FUN, CM_PER_CMS) VALUES (1, 1, 7, 10)"));
    b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_FUN, CM_PER_CMS) VALUES (2, 1, 7, 10)"));
    // A service line without a professional must produce no row.
    b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_FUN, CM_PER_CMS) VALUES (3, 1, NULL, 10)"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_FUN) VALUES (1, 1, 8)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES, CM_COD_FUN, "
            "CM_TIPO, CM_STA_TUS) VALUES (1, 301, 'MARIA', '2024-03-06 09:00:00', 90, 10, 9, 'VENDA', 'QUITADA')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_FUN, CM_TIPO, CM_STA_TUS) VALUES (2, 302, 9, 'VENDA', 'EM ABERTO')"));
    // Settled but not a sale, so it too stays out of both variants.
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_FUN, CM_TIPO, CM_STA_TUS) VALUES (3, 303, 9, 'ORCAMENTO', 'QUITADA')"));

    TConfig cfg(*b.dm);
    ASSERT_EQ(cfg.RecriaComissao(false), TConfig::TObjeto::Pronto);
    // Reads the whole result again on each call, in a fixed order so that the lists can be
    // compared. The query ends with the call, so no cursor is left open on COMISSAO when it is
    // rebuilt.
    const auto linhas = [&b] {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(s("SELECT TIPO, NUM, CODFUN, ESPECIAL, PECA, SVS, SUBTOT, DESCONTO, TOTAL, DATA FROM COMISSAO "
                             "ORDER BY TIPO, NUM, CODFUN")));
        while (q.next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString(),
                          QString::number(q.value(3).toDouble()), QString::number(q.value(4).toDouble()),
                          QString::number(q.value(5).toDouble()), QString::number(q.value(6).toDouble()),
                          QString::number(q.value(7).toDouble()), QString::number(q.value(8).toDouble()))
                     .arg(q.value(9).toDate().toString(Qt::ISODate));
        return r;
    };
    // Each professional of an order gets a row that repeats the order's amounts: the seller 5, the
    // services' 7 and the part's 8. For the sale, total 90 and discount 10 give the subtotal of
    // 100.
    EXPECT_EQ(linhas(), (QStringList{
                            s("OS 12 5 0 90 180 300 40 260 2024-03-05"),  // the order's seller
                            s("OS 12 7 10 90 180 300 40 260 2024-03-05"), // the service lines
                            s("OS 12 8 0 90 180 300 40 260 2024-03-05"),  // the part line
                            s("VENDA 301 9 0 0 0 100 10 90 2024-03-06"),
                        }));
    ASSERT_EQ(cfg.RecriaComissao(true), TConfig::TObjeto::Pronto);
    const QStringList abertas = linhas();
    // The four rows from before plus order 13 and sale 302, the two open documents. The other
    // document types are still left out.
    EXPECT_EQ(abertas.size(), 6);
    // The trailing blank is the missing date, and the amounts that were never filled in show as 0.
    EXPECT_TRUE(abertas.contains(s("OS 13 5 0 0 0 0 0 50 ")));
    EXPECT_TRUE(abertas.contains(s("VENDA 302 9 0 0 0 0 0 0 ")));
}
