// "Nova Observação": a new remark untouched stores nothing, a typed one is stored as one line and
// handed back, a blank one is refused with the text kept, an edited one is stored over its row;
// "Cancelar" drops a typed or edited remark and its hand-back, and waits on an untouched new one.
#include "orders/FrmNovaObsOS.h"
#include "orders/NovaObsOS.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

int contaNovaObs(TTesteBanco& b) { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OBS_OS")).toInt(); }

TEST(NovaObsOS, NovaGravadaNumaLinhaEDevolvida)
{
    TTesteBanco b;
    TNovaObsOS o(*b.dm);
    EXPECT_EQ(o.Abre(), QString());
    EXPECT_FALSE(o.Cancela(false)); // untouched: "Cancelar" does nothing
    EXPECT_TRUE(o.Salva(QString(), false));
    EXPECT_EQ(contaNovaObs(b), 0);
    EXPECT_EQ(o.icodObsOS, -1);

    EXPECT_FALSE(o.Salva(s("  \n "), true));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A observação deve ser informada.")});
    EXPECT_EQ(contaNovaObs(b), 0);

    EXPECT_TRUE(o.Salva(s("ALINHAR\nBALANCEAR\r\n") + QString(300, QLatin1Char('X')), true));
    ASSERT_GT(o.icodObsOS, 0);
    const QString guardada = b.Valor(s("SELECT CM_DES_OBS FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = ?"), {o.icodObsOS}).toString();
    EXPECT_TRUE(guardada.startsWith(s("ALINHAR, BALANCEAR, XXX")));
    EXPECT_EQ(guardada.size(), 250);
    EXPECT_EQ(o.sObs, guardada);
    // A second "Salvar" changes the row just made.
    EXPECT_TRUE(o.Salva(s("ALINHAR"), true));
    EXPECT_EQ(contaNovaObs(b), 1);
}

TEST(NovaObsOS, AlteradaGravadaSobreALinhaECanceladaTiraADevolucao)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_OBS_OS (CM_COD_OBS, CM_DES_OBS) VALUES (4, 'LAVAR')"));
    TNovaObsOS o(*b.dm);
    o.iCodObs = 4;
    o.icodObsOS = 9; // what the register had handed back before
    EXPECT_EQ(o.Abre(), s("LAVAR"));
    EXPECT_TRUE(o.Salva(s("LAVAR E ASPIRAR"), true));
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_OBS FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = 4")).toString(), s("LAVAR E ASPIRAR"));
    EXPECT_EQ(o.icodObsOS, 9); // only a new remark is handed back
    EXPECT_EQ(contaNovaObs(b), 1);
    EXPECT_TRUE(o.Cancela(false)); // an edited remark is always pending
    EXPECT_EQ(o.icodObsOS, -1);
}

TEST(NovaObsOS, JanelaRecusaEmBrancoMantemOTextoEGravaComSalvar)
{
    TTesteBanco b;
    auto j = Janelas::CriaModal(s("TFrmNovaObsOS"), *b.dm, nullptr, {{"iCodObs", -1}, {"icodObsOS", -1}, {"sObs", QString()}});
    ASSERT_NE(j, nullptr);
    auto* f = qobject_cast<TFrmNovaObsOS*>(j.get());
    ASSERT_NE(f, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("Nova Observação"));
    EXPECT_EQ(f->BitBtn1->text(), s("Salvar"));
    EXPECT_EQ(f->BitBtn2->text(), s("Cancelar"));
    f->BitBtn2->click();
    EXPECT_TRUE(j->isVisible()); // untouched new remark: "Cancelar" waits

    f->EdtObs->insertPlainText(s("   "));
    f->BitBtn1->click();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(f->EdtObs->toPlainText(), s("   "));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A observação deve ser informada.")});

    f->EdtObs->selectAll();
    f->EdtObs->insertPlainText(QString(300, QLatin1Char('Y')));
    EXPECT_EQ(f->EdtObs->toPlainText().size(), 245);
    f->BitBtn1->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const int cod = j->property("icodObsOS").toInt();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(j->property("sObs").toString(), QString(245, QLatin1Char('Y')));
    EXPECT_EQ(b.Valor(s("SELECT CHAR_LENGTH(CM_DES_OBS) FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = ?"), {cod}).toInt(), 245);
}

TEST(NovaObsOS, JanelaAbreARemarcaAlteradaECancelarNaoGrava)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_OBS_OS (CM_COD_OBS, CM_DES_OBS) VALUES (3, 'GARANTIA DE 90 DIAS')"));
    auto j = Janelas::CriaModal(s("TFrmNovaObsOS"), *b.dm, nullptr, {{"iCodObs", 3}, {"icodObsOS", 7}});
    ASSERT_NE(j, nullptr);
    auto* f = qobject_cast<TFrmNovaObsOS*>(j.get());
    j->show();
    EXPECT_EQ(f->EdtObs->toPlainText(), s("GARANTIA DE 90 DIAS"));
    f->EdtObs->insertPlainText(s(" E 3000 KM"));
    f->BitBtn2->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), QDialog::Rejected);
    EXPECT_EQ(j->property("icodObsOS").toInt(), -1);
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_OBS FROM TAB_CAD_OBS_OS WHERE CM_COD_OBS = 3")).toString(), s("GARANTIA DE 90 DIAS"));
}

} // namespace
