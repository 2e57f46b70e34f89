// The road of a shop that brings the older program's database: the database (the older-model
// fixture) copied into a new installation, the program started through its own start: the login,
// the maintenance warnings approved by the administrator, every group in its window, the ICMS
// question, "Processo de atualização concluído.", and the main window; then the migrated rows where
// the shop's windows read them. A second start migrates nothing.
#include "context/DMPrincipal.h"
#include "maintenance/Migracoes.h"
#include "customers/FrmCadVecCli.h"
#include "principal/FrmPrincipal.h"
#include "receivables/FrmCtrOs.h"
#include "receivables/FrmCtrPrevisto.h"
#include "sales/FrmNovoCtrVenda.h"
#include "support/FixturaMigracao.h"
#include "support/Janela.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QDateEdit>
#include <QSqlQueryModel>
#include <algorithm>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace testes_caminhada {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The older program's database as the shop brings it: made by the schema on a new database, then
// the older rows laid on it; such a database never recorded its groups done.
void bancoAntigo()
{
    TMensagensRoteiro m;
    TDMPrincipal prep(m);
    prep.AtualizaDatabase();
    ASSERT_FALSE(prep.bProblemas) << m.Textos().join(s("|")).toStdString();
    try {
        FixturaMigracao::DadosAntigos(prep);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    prep.CloseBD();
    prep.DBLOG().close();
    prep.DBFOTO().close();
}

// The rows a window's list shows, each its cells as displayed joined by "|".
QStringList mostra(const QAbstractItemModel* m)
{
    QStringList r;
    for (int l = 0; m && l < m->rowCount(); ++l) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->data(m->index(l, k)).toString().trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The list of a control window over January 2026 to `fim`, as the user filters it.
template <class T, class F>
QStringList listaDoPeriodo(TDMPrincipal& dm, const char* classe, const QDate& fim, F modelo)
{
    std::unique_ptr<QDialog> j;
    T* w = MostraJanela<T>(j, s(classe), dm);
    if (!w)
        return {};
    w->Periodo->datapickini->setDate(QDate(2026, 1, 1));
    w->Periodo->Datapickfim->setDate(fim);
    w->Filtra();
    return mostra(modelo(*w));
}

int conta(TDMPrincipal& dm, const QString& sql)
{
    QSqlQuery q(dm.DBAUTO());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

TEST(CaminhadaMigracao, AnOlderShopsDatabaseIsMigratedAtItsFirstStartAndASecondStartMigratesNothing)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    bancoAntigo();
    if (::testing::Test::HasFatalFailure())
        return;

    int marcas = 0;
    {
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        TfrmPrincipal frm(dm);
        FixturaMigracao::TAdministrador ana(msg);
        frm.FormCreate({s("/opt/quellox/Quellox")});
        ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(s("\n")).toStdString();
        EXPECT_EQ(ana.vistas, (QStringList{s("LOGIN"), s("AVISO FINANCEIRO"), s("AVISO COMISSOES"), s("AJUSTE"), s("ICMS")}));
        EXPECT_EQ(msg.Textos().count(Migracoes::kConcluido), 1) << msg.Textos().join(s("\n")).toStdString();
        // Every group ran to its end, each recorded once.
        for (const char* g : {"FATURA", "FINANCEIRO", "COMISSOES", "VEICULOS"})
            EXPECT_TRUE(Migracoes::Feito(dm, Migracoes::MarcaGrupo(s(g)))) << g;
        marcas = conta(dm, s("SELECT COUNT(*) FROM TAB_MIGRACAO_FEITA"));

        // The migrated rows as today's model holds them: the orders and sales with the invoice
        // model's statuses, the commission of 10 % of 150.00, the free-text vehicle split.
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_STA_TUS IN ('OK', 'PD')")), 0);
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_STA_TUS IN ('PGO', 'CAN', 'EFT', 'ABE', 'ORC')")), 0);
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_TIPO = 'SERV' AND CM_COD_PK = 1 AND CM_TOT_CMS = 15")), 1);
        EXPECT_GT(conta(dm, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
        ASSERT_NE(frm.BTNS, nullptr) << "the start went on to the main window";

        // The shop's windows over the migrated rows.
        const QStringList ordens = listaDoPeriodo<TFrmCtrOs>(dm, "TFrmCtrOs", QDate(2026, 1, 31), [](TFrmCtrOs& w) { return w.QryOs(); });
        const QStringList vendas =
            listaDoPeriodo<TFrmNovoCtrVenda>(dm, "TFrmNovoCtrVenda", QDate(2026, 1, 31), [](TFrmNovoCtrVenda& w) { return w.QryVnd(); });
        const QStringList previstos =
            listaDoPeriodo<TFrmCtrPrevisto>(dm, "TFrmCtrPrevisto", QDate::currentDate(), [](TFrmCtrPrevisto& w) { return w.Modelo(); });
        std::unique_ptr<QDialog> j;
        auto* vec = MostraJanela<TFrmCadVecCli>(j, s("TFrmCadVecCli"), dm, nullptr, {{"iCodCli", 1}});
        ASSERT_NE(vec, nullptr);
        QCoreApplication::processEvents();
        const QStringList veiculos = mostra(vec->QryVecCli);
        j.reset();
        const auto algumaCom = [](const QStringList& linhas, const char* trecho) {
            return std::any_of(linhas.begin(), linhas.end(), [trecho](const QString& l) { return l.contains(s(trecho)); });
        };
        struct Caso {
            const char* onde;
            const QStringList* linhas;
            const char* trecho;
        };
        const Caso casos[] = {
            {"order 1 of 100.00 invoiced", &ordens, "|10/01/2026|||0,00|100,00||||101|FATURADA|"},
            {"the refused order cancelled", &ordens, "|107|CANCELADA|"},
            {"the order without payments open", &ordens, "|108|EM ABERTO|"},
            {"the sale paid invoiced", &vendas, "VENDA|JOAO DA SILVA|31|15/01/2026|"},
            {"the older cancelled sale", &vendas, "|302|CANCELADA|"},
            {"the rest of order 1 planned on its exit date", &previstos, "|PRV|10/01/2026|40,00|"},
            {"the unsettled cash planned on its own date", &previstos, "|PRV|08/01/2026|70,00|"},
            {"UNO MILLE FIRE 1.0 is UNO, MILLE FIRE 1.0; 05 is 2005", &veiculos, "FIAT|UNO|MILLE FIRE 1.0|BBB2222|05|2005|"},
            {"98 is 1998", &veiculos, "VOLKSWAGEN|GOL||AAA1111|97|1998|"},
        };
        for (const Caso& c : casos)
            EXPECT_TRUE(algumaCom(*c.linhas, c.trecho)) << c.onde << "\n" << c.linhas->join(s("\n")).toStdString();
        EXPECT_EQ(ordens.size(), 10);
    }

    // The second start: no warning, no window, nothing written.
    {
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        TfrmPrincipal frm(dm);
        FixturaMigracao::TAdministrador ana(msg);
        frm.FormCreate({s("/opt/quellox/Quellox")});
        ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(s("\n")).toStdString();
        EXPECT_EQ(ana.vistas, QStringList{s("LOGIN")});
        EXPECT_EQ(msg.Textos().count(Migracoes::kConcluido), 0);
        EXPECT_EQ(conta(dm, s("SELECT COUNT(*) FROM TAB_MIGRACAO_FEITA")), marcas);
    }
}

} // namespace testes_caminhada
