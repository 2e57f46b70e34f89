// The payment record dialogs on a fresh database: the note, the account by its exact name (the
// list read again at each drop) and the good-for date, each handing its value back only through
// "Salvar" and never writing the payment.
#include "invoicing/AltPgt.h"
#include "context/Escolha.h"
#include "invoicing/FrmAltPgt.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureDialogosPgtTest : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void Conta(int cod, const char* nome)
    {
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (?, ?)"), {cod, s(nome)});
    }
};

// The note: shown selected; "Salvar" hands back what was typed, no longer than the payment's
// note column; closed otherwise nothing is handed back.
TEST_F(TFixtureDialogosPgtTest, ObservacaoPeloSalvar)
{
    auto* w = MostraJanela<TFrmAltObsCtrPgt>(j, s("TFrmAltObsCtrPgt"), *b.dm, nullptr, {{"sObs", s("antiga")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("ALTERAR OBSERVAÇÃO DO PAGAMENTO"));
    EXPECT_EQ(w->EdtObs->selectedText(), s("antiga"));
    EXPECT_EQ(w->EdtObs->maxLength(), 254);
    w->reject();
    EXPECT_FALSE(w->Observacao());
    EXPECT_FALSE(w->property(Janelas::kPropriedadeEscolha).isValid());
    w = MostraJanela<TFrmAltObsCtrPgt>(j, s("TFrmAltObsCtrPgt"), *b.dm, nullptr, {{"sObs", s("antiga")}});
    DigitaEm(w->EdtObs, s("Cheque devolvido"));
    w->BtnSalvar->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Observacao(), s("Cheque devolvido"));
}

// The account: its name shown for the key given (empty for a key that is gone), blank names not
// listed; an account added meanwhile is listed at the next drop; only the name as stored is
// taken (blanks after it do not count, as the engine compares texts), never one in other letters.
TEST_F(TFixtureDialogosPgtTest, BancoContaPeloNomeExato)
{
    Executa(b, s("DELETE FROM TAB_CAD_BCO WHERE CM_COD_BCO > 1"));
    Conta(20, "BANCO DO BRASIL");
    Conta(21, "   ");
    const QStringList antes = TAltBcoCtrPgt(*b.dm).Contas();
    EXPECT_TRUE(antes.contains(s("BANCO DO BRASIL")));
    EXPECT_FALSE(antes.contains(s("   ")));

    auto* w = MostraJanela<TFrmAltBcoCtrPgt>(j, s("TFrmAltBcoCtrPgt"), *b.dm, nullptr, {{"icodBco", 20}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbBanco->currentText(), s("BANCO DO BRASIL"));
    Conta(22, "CAIXA ECONOMICA");
    EXPECT_EQ(w->cmbBanco->findText(s("CAIXA ECONOMICA")), -1);
    w->cmbBanco->showPopup();
    w->cmbBanco->hidePopup();
    EXPECT_GE(w->cmbBanco->findText(s("CAIXA ECONOMICA")), 0);
    EXPECT_EQ(w->cmbBanco->currentText(), s("BANCO DO BRASIL"));

    const struct {
        const char* digitado;
        int conta; // -1: refused
    } casos[] = {{"banco do brasil", -1}, {"CAIXA", -1}, {"CAIXA ECONOMICA ", 22}};
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        w->cmbBanco->setEditText(s(k.digitado));
        w->BtnSalvar->click();
        EXPECT_EQ(w->Logica().Escolha().value_or(-1), k.conta) << k.digitado;
        EXPECT_EQ(w->isVisible(), k.conta < 0) << k.digitado;
        if (k.conta < 0) {
            ASSERT_EQ(b.msg.ditas.size(), 1) << k.digitado;
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));
            EXPECT_EQ(b.msg.ditas[0].texto, s("Banco/Conta não encontrado. Tente novamente."));
        }
    }
    // A key that no longer exists: an empty box.
    w = MostraJanela<TFrmAltBcoCtrPgt>(j, s("TFrmAltBcoCtrPgt"), *b.dm, nullptr, {{"icodBco", 777}});
    EXPECT_EQ(w->cmbBanco->currentText(), QString());
}

// The date: the one given, or the server's date for no date; the caller's caption and label;
// "Salvar" hands back "DD/MM/YYYY".
TEST_F(TFixtureDialogosPgtTest, BomParaDataCurta)
{
    const QDate hoje = b.dm->DataServidor();
    const struct {
        const char* entrada;
        QDate inicio;
    } casos[] = {{"05/03/2026", QDate(2026, 3, 5)}, {"", hoje}, {"31/02/2026", hoje}};
    for (const auto& k : casos)
        EXPECT_EQ(AltPgt::DataInicial(*b.dm, s(k.entrada)), k.inicio) << k.entrada;

    auto* w = MostraJanela<TFrmAltBomParaPgt>(j, s("TFrmAltBomParaPgt"), *b.dm, nullptr,
                                              {{"sObs", s("")}, {"sTitulo", s("Alterar Lembrete")}, {"sRotulo", s("Lembrete")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("Alterar Lembrete"));
    EXPECT_EQ(w->lbltitulo->text(), s("Lembrete"));
    EXPECT_EQ(w->datapickini->date(), hoje);
    w->datapickini->setDate(QDate(2026, 7, 9));
    w->BtnSalvar->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Data(), s("09/07/2026"));

    w = MostraJanela<TFrmAltBomParaPgt>(j, s("TFrmAltBomParaPgt"), *b.dm, nullptr, {{"sObs", s("05/03/2026")}});
    EXPECT_EQ(w->windowTitle(), s("ALTERAR BOM PARA"));
    EXPECT_EQ(w->lbltitulo->text(), s("Bom para"));
    EXPECT_EQ(w->datapickini->date(), QDate(2026, 3, 5));
}

} // namespace
