// The clean-up runs (zero, delete, inactivate) on exactly the listed keys after the "Before"
// backup, each one transaction; their callers in the product report, the markup window and the
// no-movement list; and the no-movement list itself with its print.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "products/FrmMarkup.h"
#include "statistics/FrmDMProdSemMovimento.h"
#include "statistics/FrmProdSemMovimento.h"
#include "statistics/FrmRelatEst.h"
#include "statistics/FrmVerifProd.h"
#include "statistics/ProdSemMovimento.h"
#include "statistics/VerifProd.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using VerifProd::TModo;

// Gives each test a fresh set of five products, helpers that add movements, and one-line snapshots
// to compare. Snapshots cover the whole catalogue, so a run that touches a product it was not
// given fails the test too.
class TFixtureVerifProd : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;
    void SetUp() override
    {
        // This is a static member, so the 0 stays in force for every window created later in the
        // same process.
        TFrmVerifProd::iEsperaMs = 0;
        // Expected dates are worked out from the server's date, not from the clock of the machine
        // running the test.
        hoje = b.dm->DataServidor();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (2, 'MOTOR')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'PASTILHAS', 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
        // key, description, status, stock, maker, group, subgroup
        produto(1, "AMORTECEDOR", nullptr, -2.5, 1, 1, 1);
        // The sample covers the edge cases: key 1 has a null status and negative stock, key 3 has
        // stock 0, key 4 is inactive, and key 5 has no maker, group or subgroup.
        produto(2, "BIELA", "AT", 3, 1, 1, -1);
        produto(3, "CORREIA", "AT", 0, -1, 2, -1);
        produto(4, "DISCO", "IN", 5, -1, 2, -1);
        produto(5, "ESCAPAMENTO", "AT", 1, -1, -1, -1);
    }
    void produto(int k, const char* des, const char* sta, double est, int fab, int grp, int sub)
    {
        // A negative code stands for "none" and is bound as a typed null, so it is stored as NULL
        // and not as -1.
        auto nulo = [](int v) { return v < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v); };
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_FAB, CM_COD_GRP, CM_COD_SUB, CM_COD_AUT, "
                "CM_COD_FOR, CM_VAL_CMP, CM_VAL_VND, CM_SEL_ECT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 2, 'N')"),
              {k, s(des), sta ? QVariant(s(sta)) : QVariant(QMetaType(QMetaType::QString)), nulo(fab), nulo(grp), nulo(sub),
               s("L%1").arg(k), s("F%1").arg(k)});
        // The insert leaves the quantity out, so it is set here on the row just made.
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = ? WHERE CM_COD_EST = ?"), {est, k});
    }
    // Adds a manual exit of one unit at 18:00. The time of day matters to the no-movement filter,
    // where an exit late on the start day must still count as that day. The exit also lowers the
    // stock: product 5 goes from 1 to 0.
    void saida(int k, const QDate& d)
    {
        // With an empty table COALESCE turns the null maximum into 0, so the first key is 100 and
        // the next 200.
        const int chave = b.Valor(s("SELECT COALESCE(MAX(CM_COD_ITE_VND), 0) + 100 FROM TAB_ITE_VND")).toInt();
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (?, 'MA', ?, 1, 0, 1, 1, ?)"),
              {chave, k, QDateTime(d, QTime(18, 0))});
    }
    void entrada(int k, const QDate& d)
    {
        const int chave = b.Valor(s("SELECT COALESCE(MAX(CM_COD_ITE), 0) + 100 FROM TAB_ITE_NF")).toInt();
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_TOT, CM_CUSTO_TOT, CM_DAT_ENT) "
                "VALUES (?, ?, 1, 1, 1, ?)"),
              {chave, k, d});
    }
    // Snapshot as "key:status:stock:mark" in key order, with "-" for a null status; product 1
    // starts as "1:-:-2.5:N". A deleted product is simply absent.
    QString produtos()
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_COD_EST, COALESCE(CM_STA_TUS, '-'), CM_QTD_EST, CM_SEL_ECT FROM TAB_CAD_PROD ORDER BY CM_COD_EST"));
        while (q.next())
            r << q.value(0).toString() + s(":") + q.value(1).toString() + s(":") + QString::number(q.value(2).toDouble()) + s(":")
                     + q.value(3).toString();
        return r.join(s(" "));
    }
    bool temCopia(TModo m) { return QFile::exists(b.inst.Caminho(VerifProd::ArquivoCopia(m))); }
    // Keeps the order of the list, so it can check sorting too; an empty list gives an empty text.
    static QString chaves(const QList<int>& l)
    {
        QStringList r;
        for (int k : l)
            r << QString::number(k);
        return r.join(s(","));
    }
};

} // namespace

TEST_F(TFixtureVerifProd, ZeraComSaidasEEntradasManuais)
{
    VerifProd::TVerifProd v(*b.dm);
    QStringList passos;
    VerifProd::TProgresso p;
    p.passo = [&](int i, int n) { passos << s("%1/%2").arg(i).arg(n); };
    const VerifProd::TResultado r = v.Executa(TModo::ZeraLista, {1, 2, 3}, p);
    ASSERT_TRUE(r.bFeito) << (b.msg.ditas.isEmpty() ? std::string() : b.msg.ditas.last().texto.toStdString());
    // Three keys are given but two products counted: number 3 already has stock 0 and needs no
    // movement.
    EXPECT_EQ(r.iProdutos, 2);
    // Stock 0 still advances the bar and gets no row.
    EXPECT_EQ(passos.join(s(",")), s("1/3,2/3,3/3"));
    EXPECT_TRUE(temCopia(TModo::ZeraLista));
    // Negative stock is brought to 0 by an entry of the missing amount: -2.5 needs 2.5. The entry
    // has value 0, so it adds no cost, and a null invoice code, as it belongs to no invoice.
    const QVariantMap ent = b.Linha(s("SELECT CM_QTD_PEC, CM_VAL_TOT, CM_OBS, CM_DAT_ENT, CM_COD_NF FROM TAB_ITE_NF WHERE CM_COD_EST = 1"));
    EXPECT_DOUBLE_EQ(ent.value(s("CM_QTD_PEC")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(ent.value(s("CM_VAL_TOT")).toDouble(), 0);
    EXPECT_EQ(ent.value(s("CM_OBS")).toString(), VerifProd::kObsZera);
    EXPECT_EQ(ent.value(s("CM_DAT_ENT")).toDate(), hoje);
    EXPECT_TRUE(ent.value(s("CM_COD_NF")).isNull());
    // Positive stock goes the other way, through a manual exit of the full 3 units that belongs to
    // no sale.
    const QVariantMap sai = b.Linha(s("SELECT CM_QTD_ITE, CM_TIP, CM_OBS, CM_COD_VND FROM TAB_ITE_VND WHERE CM_COD_EST = 2"));
    EXPECT_DOUBLE_EQ(sai.value(s("CM_QTD_ITE")).toDouble(), 3);
    EXPECT_EQ(sai.value(s("CM_TIP")).toString(), s("MA"));
    EXPECT_TRUE(sai.value(s("CM_COD_VND")).isNull());
    EXPECT_EQ(b.Valor(s("SELECT PROV FROM HIST_SAI_TOT WHERE CODEST = 2")).toString(), s("SAIDA MANUAL"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_EST IN (1, 3)")).toInt(), 0);
    // The stock triggers bring the listed products to 0; the others keep theirs.
    EXPECT_EQ(produtos(), s("1:-:0:N 2:AT:0:N 3:AT:0:N 4:IN:5:N 5:AT:1:N"));
    // Every product of the catalogue.
    EXPECT_TRUE(v.Executa(TModo::ZeraTodos, {}).bFeito);
    // ZeraTodos ignores that its list is empty and takes the inactive product 4 as well.
    EXPECT_EQ(produtos(), s("1:-:0:N 2:AT:0:N 3:AT:0:N 4:IN:0:N 5:AT:0:N"));
}

TEST_F(TFixtureVerifProd, ApagaSoAsChavesListadasEDeixaAsMarcas)
{
    // Marks another window left: never a reason to delete, never cleared.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_SEL_ECT = 'A' WHERE CM_COD_EST IN (4, 5)"));
    VerifProd::TVerifProd v(*b.dm);
    int contagem = 0;
    VerifProd::TProgresso p;
    p.contagem = [&](int n) { contagem = n; };
    b.msg.respostas = {false};
    // The count is reported before the question, so a refused run still leaves contagem at 2 while
    // the products stay as they were.
    VerifProd::TResultado r = v.Executa(TModo::ApagaLista, {1, 2}, p);
    EXPECT_FALSE(r.bFeito);
    EXPECT_EQ(contagem, 2);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja apagar os produtos?"));
    EXPECT_EQ(produtos(), s("1:-:-2.5:N 2:AT:3:N 3:AT:0:N 4:IN:5:A 5:AT:1:A"));
    b.msg.respostas = {true};
    r = v.Executa(TModo::ApagaLista, {1, 2}, p);
    EXPECT_TRUE(r.bFeito);
    EXPECT_EQ(r.iProdutos, 2);
    // Products 4 and 5 carry the mark but were not in the list: they survive, and their "A" is
    // still there.
    EXPECT_EQ(produtos(), s("3:AT:0:N 4:IN:5:A 5:AT:1:A"));
    EXPECT_TRUE(temCopia(TModo::ApagaLista));
    // An empty list: nothing asked, nothing copied, nothing done.
    b.msg.ditas.clear();
    // In this mode an empty list means no products, unlike ZeraTodos, where it goes with the whole
    // catalogue.
    EXPECT_FALSE(v.Executa(TModo::ApagaSemMov, {}).bFeito);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_FALSE(temCopia(TModo::ApagaSemMov));
}

TEST_F(TFixtureVerifProd, InativaEApagaAListaSemMovimento)
{
    VerifProd::TVerifProd v(*b.dm);
    QStringList textos;
    VerifProd::TProgresso p;
    p.texto = [&](const QString& t) { textos << t; };
    // Product 4 is inactive already, yet it advances the progress like the other, hence "2/2".
    EXPECT_TRUE(v.Executa(TModo::InativaSemMov, {1, 4}, p).bFeito);
    EXPECT_EQ(textos.last(), s("Inativando...  2/2"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Produtos da grade foram inativados com sucesso."));
    // An inactive product stays inactive.
    EXPECT_EQ(produtos(), s("1:IN:-2.5:N 2:AT:3:N 3:AT:0:N 4:IN:5:N 5:AT:1:N"));
    EXPECT_TRUE(v.Executa(TModo::ApagaSemMov, {2, 3}, p).bFeito);
    EXPECT_EQ(textos.last(), s("Excluindo...  2/2"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Produtos da grade foram excluídos com sucesso."));
    EXPECT_EQ(produtos(), s("1:IN:-2.5:N 4:IN:5:N 5:AT:1:N"));
    EXPECT_TRUE(temCopia(TModo::InativaSemMov));
    EXPECT_TRUE(temCopia(TModo::ApagaSemMov));
}

TEST_F(TFixtureVerifProd, CopiaQueFalhaNadaMuda)
{
    // An older copy of the same name stays when the new one cannot be made.
    b.inst.Escreve(VerifProd::ArquivoCopia(TModo::ZeraLista), "antiga");
    VerifProd::TVerifProd v(*b.dm);
    // FazBackup can be replaced, which lets the test force a failure; the reason goes back through
    // the second argument.
    v.FazBackup = [](const QString&, QString& erro) {
        erro = s("disco cheio");
        return false;
    };
    for (TModo m : {TModo::ZeraLista, TModo::ApagaLista, TModo::InativaSemMov}) {
        // The yes is for the mode that asks before deleting. Setting it anew on each turn keeps a
        // leftover answer from reaching the next mode.
        b.msg.respostas = {true};
        EXPECT_FALSE(v.Executa(m, {1, 2}).bFeito);
        EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível fazer a cópia de segurança do banco de dados (")
                                                        + VerifProd::ArquivoCopia(m) + s("). Nenhum produto foi alterado.")));
    }
    EXPECT_EQ(produtos(), s("1:-:-2.5:N 2:AT:3:N 3:AT:0:N 4:IN:5:N 5:AT:1:N"));
    QFile f(b.inst.Caminho(VerifProd::ArquivoCopia(TModo::ZeraLista)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old copy is compared byte for byte, so a failed backup may neither remove nor truncate
    // it.
    EXPECT_EQ(f.readAll(), QByteArray("antiga"));
    // A second run that works replaces it with the engine's backup.
    VerifProd::TVerifProd ok(*b.dm);
    // The file is closed first because some systems refuse to replace a file that is still open.
    f.close();
    // Product 3 has stock 0, so there is nothing to change, but the run still counts as done and
    // still makes its backup. The size then tells the real backup from the six bytes of "antiga".
    EXPECT_TRUE(ok.Executa(TModo::ZeraLista, {3}).bFeito);
    EXPECT_GT(QFileInfo(f.fileName()).size(), 1000);
}

TEST_F(TFixtureVerifProd, UmaFalhaNoMeioNadaMuda)
{
    // A product that cannot go (a row of an entry refers to it) stops the whole deletion.
    b.Sql(s("CREATE EXCEPTION E_TESTE_VERIF 'preso'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_VERIF FOR TAB_CAD_PROD BEFORE DELETE AS BEGIN IF (OLD.CM_COD_EST = 3) THEN EXCEPTION "
            "E_TESTE_VERIF; END"));
    VerifProd::TVerifProd v(*b.dm);
    // The product that fails is last in the list. Were each deletion committed on its own, 1 and 2
    // would be gone by then; the snapshot below shows that they come back.
    EXPECT_FALSE(v.Executa(TModo::ApagaSemMov, {1, 2, 3}).bFeito);
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_EQ(produtos(), s("1:-:-2.5:N 2:AT:3:N 3:AT:0:N 4:IN:5:N 5:AT:1:N"));
}

TEST_F(TFixtureVerifProd, JanelaFechaComOResultadoDaExecucao)
{
    struct TCaso {
        const char* nome;
        Janelas::Propriedades props;
        QList<bool> respostas;
        int resultado, feitos;
        bool bContagemVisivel;
    };
    // The flags pick the mode, and sChaves lists the keys, each ended by a semicolon. The cases
    // share one database and add up: the first is refused, then product 1 is deleted, 2 made
    // inactive and 5 zeroed. Changing their order or keys changes the final snapshot.
    const QList<TCaso> casos = {
        {"apaga recusado", {{"bGrade", true}, {"sChaves", s("1;2;")}}, {false}, QDialog::Rejected, 0, true},
        {"markup apaga", {{"bMarkup", true}, {"sChaves", s("1;")}}, {true}, QDialog::Accepted, 1, true},
        // bInativarSemMov comes before bApagaSemMov.
        {"inativa", {{"bInativarSemMov", true}, {"bApagaSemMov", true}, {"iQtd", 1}, {"sChaves", s("2;")}}, {}, QDialog::Accepted, 1,
         false},
        {"zera a grade", {{"bZeraQtd", true}, {"bGrade", true}, {"sChaves", s("5;")}}, {}, QDialog::Accepted, 1, false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.respostas = c.respostas;
        auto j = Janelas::CriaModal(s("TFrmVerifProd"), *b.dm, nullptr, c.props);
        ASSERT_TRUE(j);
        // Nobody presses a button here: exec returns because the window closes itself when the run
        // ends, with Accepted only if the run was done.
        EXPECT_EQ(j->exec(), c.resultado);
        EXPECT_EQ(j->property("iFeitos").toInt(), c.feitos);
        // The window is closed by now, so isVisible would be false in every case. isVisibleTo
        // tells whether the label would show if its window did.
        EXPECT_EQ(j->findChild<QLabel*>(s("lblTotal"))->isVisibleTo(j.get()), c.bContagemVisivel);
    }
    EXPECT_EQ(produtos(), s("2:IN:3:N 3:AT:0:N 4:IN:5:N 5:AT:0:N"));
}

TEST_F(TFixtureVerifProd, RelatorioSoRegistraOQueFoiFeito)
{
    TFrmRelatEst j(*b.dm);
    j.CmbGrupo->setCurrentIndex(j.CmbGrupo->findText(s("FREIOS")));
    ASSERT_EQ(j.Linhas(), 2);
    // Declined at "Deseja apagar os produtos?": nothing deleted, nothing logged or announced.
    b.msg.respostas = {true, true, false};
    // The run's own question comes third, so the first two answers are used up before it. The
    // window must look at the run's result and not take its own two confirmations as success.
    j.BtnExcluirClick();
    EXPECT_FALSE(b.msg.Textos().contains(s("Processo concluído com sucesso.")));
    EXPECT_EQ(j.Linhas(), 2);
    b.msg.respostas = {true, true, true};
    j.BtnExcluirClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Processo concluído com sucesso."));
    EXPECT_EQ(j.Linhas(), 0);
    EXPECT_EQ(produtos(), s("3:AT:0:N 4:IN:5:N 5:AT:1:N"));
    // Zeroing the list shown: only the group's products, then the line in Log.Txt.
    j.CmbGrupo->setCurrentIndex(j.CmbGrupo->findText(s("MOTOR")));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    // MOTOR holds products 3 and 4, but 4 is inactive and not listed, and 3 is at 0 already. The
    // run therefore changes no stock and still reports success.
    j.ZerarGradeClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Processo concluído com sucesso."));
    EXPECT_EQ(produtos(), s("3:AT:0:N 4:IN:5:N 5:AT:1:N")); // the inactive product is not listed
    j.CmbGrupo->setCurrentIndex(0);
    b.msg.respostas = {true};
    // This goes beyond the grid: the inactive product 4 is zeroed too, although the list leaves it
    // out.
    j.ZerarTodosClick();
    EXPECT_EQ(produtos(), s("3:AT:0:N 4:IN:0:N 5:AT:0:N"));
    QFile log(b.inst.Caminho(s("Log.Txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromLatin1(log.readAll());
    // The two texts cannot be mistaken for each other, as "(grade)" stands before the semicolon in
    // the first. Both lines must really be in the log.
    EXPECT_TRUE(linhas.contains(s("Zerou quantidades em estoque(grade);"))) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains(s("Zerou quantidades em estoque;"))) << linhas.toStdString();
}

TEST_F(TFixtureVerifProd, MarkupApagaOsProdutosQueLista)
{
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_SEL_ECT = 'A' WHERE CM_COD_EST = 5"));
    TFrmMarkup j(*b.dm);
    // The keys are noted before the deletion, because the window's list is empty afterwards.
    QList<int> listados;
    for (const Markup::TProduto& p : j.Lista())
        listados << p.iCodEst;
    // Without this check an empty list would let the loop over the deleted keys pass without
    // testing anything.
    ASSERT_FALSE(listados.isEmpty());
    b.msg.respostas = {true, true, false};
    j.ExcluirProdutosClick();
    EXPECT_FALSE(b.msg.Textos().contains(s("Processo concluído com sucesso.")));
    // A refused deletion must not even create the log. That also makes the line checked at the end
    // the first one in the file.
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(s("Log.Txt"))));
    b.msg.respostas = {true, true, true};
    j.ExcluirProdutosClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Processo concluído com sucesso."));
    EXPECT_TRUE(j.Lista().isEmpty());
    for (int k : listados)
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {k}).toInt(), 0);
    QFile log(b.inst.Caminho(s("Log.Txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("Apagou produtos(grade markup);"));
}

TEST_F(TFixtureVerifProd, ListaSemMovimentoPorFiltro)
{
    // With this start day products 2 and 5 have moved and 4 is inactive, which leaves 1 and 3 as
    // the base result for the cases below.
    const QDate ini = hoje.addDays(-30);
    saida(1, ini);           // on the start day: still without movement
    entrada(2, ini.addDays(1)); // the next day: moved
    saida(5, ini.addDays(2));
    struct TCaso {
        const char* nome;
        std::function<void(ProdSemMovimento::TFiltro&)> ajusta;
        const char* lista;
    };
    using ProdSemMovimento::TEstoque;
    // "Zerado" takes 0 and below, so the negative product 1 is in it. "RE" occurs inside CORREIA
    // but starts no description, hence the empty list for "comeca". Maker 1 has products 1 and 2,
    // and 2 has moved. A subgroup without its group is ignored, so the result is the same as with
    // no filter.
    const TCaso casos[] = {
        // A null status is active.
        {"todos", [](ProdSemMovimento::TFiltro&) {}, "1,3"},
        {"com inativos", [](ProdSemMovimento::TFiltro& f) { f.bInativos = true; }, "1,3,4"},
        {"zerado com negativo", [](ProdSemMovimento::TFiltro& f) { f.estoque = TEstoque::Zerado; }, "1,3"},
        {"disponivel", [](ProdSemMovimento::TFiltro& f) { f.estoque = TEstoque::Disponivel; f.bInativos = true; }, "4"},
        {"tem", [](ProdSemMovimento::TFiltro& f) { f.sDescricao = s("RE"); }, "3"},
        {"comeca", [](ProdSemMovimento::TFiltro& f) { f.sDescricao = s("RE"); f.bComeca = true; }, ""},
        {"fabricante", [](ProdSemMovimento::TFiltro& f) { f.iFabricante = 1; }, "1"},
        {"grupo", [](ProdSemMovimento::TFiltro& f) { f.iGrupo = 2; f.bInativos = true; }, "3,4"},
        // The subgroup only under its group.
        {"subgrupo sem grupo", [](ProdSemMovimento::TFiltro& f) { f.iSubGrupo = 1; }, "1,3"},
        {"subgrupo", [](ProdSemMovimento::TFiltro& f) { f.iGrupo = 1; f.iSubGrupo = 1; }, "1"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdSemMovimento::TFiltro f;
        f.dataIni = ini;
        c.ajusta(f);
        // A new order object per case keeps the direction from flipping between cases, since
        // Proxima remembers the column it used last.
        ProdSemMovimento::TOrdem o;
        const QList<int> l = ProdSemMovimento::Chaves(*b.dm, ProdSemMovimento::Consulta(f, o.Proxima()));
        EXPECT_EQ(chaves(l), s(c.lista));
        // The count is made apart from the list, so both must apply the filter in the same way.
        EXPECT_EQ(ProdSemMovimento::Conta(*b.dm, f), l.size());
    }
    // The same column twice: descending; another column: ascending again.
    ProdSemMovimento::TFiltro f;
    f.dataIni = ini;
    f.bInativos = true;
    // Here one object serves all four queries. Proxima gives ascending, then descending for the
    // same column; setting iOrdena to another column starts at ascending again.
    ProdSemMovimento::TOrdem o;
    EXPECT_EQ(chaves(ProdSemMovimento::Chaves(*b.dm, ProdSemMovimento::Consulta(f, o.Proxima()))), s("1,3,4"));
    EXPECT_EQ(chaves(ProdSemMovimento::Chaves(*b.dm, ProdSemMovimento::Consulta(f, o.Proxima()))), s("4,3,1"));
    o.iOrdena = 0;
    EXPECT_EQ(chaves(ProdSemMovimento::Chaves(*b.dm, ProdSemMovimento::Consulta(f, o.Proxima()))), s("1,3,4"));
    EXPECT_EQ(chaves(ProdSemMovimento::Chaves(*b.dm, ProdSemMovimento::Consulta(f, o.Proxima()))), s("4,3,1"));
}

TEST_F(TFixtureVerifProd, JanelaSemMovimentoAgeSobreAGrade)
{
    TFrmProdSemMovimento j(*b.dm);
    EXPECT_TRUE(j.PainelVisivel());
    // The start date opens one year before the server's date.
    EXPECT_EQ(j.Datapickini->date(), hoje.addYears(-1));
    EXPECT_EQ(j.DbLookGrupo->currentText(), s("TODOS"));
    j.btncarregarClick();
    EXPECT_FALSE(j.PainelVisivel());
    // Product 4 is left out as inactive; the other four have no movement yet.
    EXPECT_EQ(j.Linhas(), 4);
    EXPECT_EQ(j.lblTotal->text(), s("000004"));
    // A movement after the list was loaded, and a new start date not loaded: the run acts on the
    // products the grid shows.
    saida(5, hoje);
    // Changing the date brings the filter panel back but does not reload, so the grid's four
    // products stay the target of the commands below.
    j.Datapickini->setDate(hoje.addDays(1));
    EXPECT_TRUE(j.PainelVisivel());
    // Without right 95 nothing is asked and nothing goes.
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (9001, 5, 95, 1)"));
    // The logged user is swapped for one who lacks the right and put back afterwards, as the later
    // steps need the original user.
    const int logado = b.dm->iCodLogado;
    b.dm->iCodLogado = 5;
    b.msg.letras = {true};
    b.msg.respostas = {true};
    j.Excluir1Click();
    // The queued entry is still there, which shows that the refusal came before the prompt.
    // Product 5 reads 0 below because of the exit just added, not because of the command.
    EXPECT_EQ(b.msg.letras.size(), 1);
    EXPECT_EQ(produtos(), s("1:-:-2.5:N 2:AT:3:N 3:AT:0:N 4:IN:5:N 5:AT:0:N"));
    b.dm->iCodLogado = logado;
    b.msg.respostas = {true, true};
    j.Inativar1Click();
    // Product 5 is made inactive although it moved today: the run uses the keys loaded in the grid
    // and does not query again.
    EXPECT_EQ(produtos(), s("1:IN:-2.5:N 2:IN:3:N 3:IN:0:N 4:IN:5:N 5:IN:0:N"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Produtos da grade foram inativados com sucesso."));
    b.msg.respostas = {true};
    // The four products are inactive now but still in the grid, so they are deleted. Product 4 was
    // inactive from the start, never listed, and stays.
    j.Excluir1Click();
    EXPECT_EQ(produtos(), s("4:IN:5:N")) << "only the four listed go";
}

TEST_F(TFixtureVerifProd, ImpressaoSemMovimentoPeloPdf)
{
    QTemporaryDir dir;
    TFrmProdSemMovimento j(*b.dm);
    j.DbLookFabricantes->setCurrentIndex(j.DbLookFabricantes->findText(s("BOSCH")));
    j.btncarregarClick();
    ASSERT_EQ(j.Linhas(), 2);
    const QString pdf = dir.filePath(s("sem"));
    // The path goes in without an extension; the window adds ".PDF", which is why the text is read
    // from that name.
    j.SalvaremPDF1Click(pdf);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Arquivo gerado com sucesso!"));
    const QString texto = Pdf::Texto(pdf + s(".PDF"));
    // Each text is searched from where the last one was found, so the loop checks the order on the
    // page and not just presence. After a miss pos stays put, and the remaining texts are still
    // checked.
    qsizetype pos = 0;
    for (const QString& l : {s("AUTO PECAS MODELO"), s("PRODUTOS SEM MOVIMENTAÇÃO"), s("A partir de:"),
                             j.Datapickini->date().toString(s("dd/MM/yyyy")), s("Produtos na grade:"), s("000002"), s("BOSCH"),
                             s("TODOS"), s("Qtde."), s("Cód. Fabricante"), s("-2,50 AMORTECEDOR F1 L1 BOSCH FREIOS PASTILHAS"),
                             s("3,00 BIELA F2 L2 BOSCH FREIOS"), s("Gerado:"), s("Página: 1/1")}) {
        const qsizetype p = texto.indexOf(l, pos);
        EXPECT_GE(p, 0) << l.toStdString() << "\n" << texto.toStdString();
        if (p >= 0)
            pos = p;
    }
    // CORREIA has no maker, so the BOSCH filter must keep it off the page.
    EXPECT_FALSE(texto.contains(s("CORREIA")));
    // "Imprimir" with nothing listed tells so and prints nothing.
    j.Edtdescr->setText(s("NADA"));
    // The new description is not loaded through btncarregarClick, yet printing already answers
    // that nothing is selected: the two rows loaded before no longer count.
    j.Imprimir1Click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum produto selecionado!"));
}
