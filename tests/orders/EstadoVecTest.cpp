// The vehicle's state at check-in: one row per order, started on the first open with the order's
// mileage and kept only once saved, refused on a closed order, read back when the window opens
// again, and its print for the customer to sign read back from the PDF.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "orders/EstadoVec.h"
#include "orders/EstadoVecImpressao.h"
#include "orders/FrmEstadoVEC.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using LinhasOsTeste::Disse;

// Checks the vehicle state through both ways in: the window a user works in and the TEstadoVec
// class called directly. Each test gets its own database object with one customer, and adds orders
// with ordem. It opens the window with abre, then counts what reached TAB_EST_ADO_VEC with linhas,
// which shows both that a refused or abandoned state left nothing and that repeated saves did not
// add a second row. Answers to questions are put in b.msg.respostas before the action that asks,
// and what was said is read from b.msg.ditas afterwards.
class EstadoVeiculo : public ::testing::Test {
protected:
    TTesteBanco b;
    // Holds the dialog behind the raw pointer abre returns, so tests take a new pointer at each
    // opening instead of keeping the earlier one.
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_IE_CLI, CM_TEL1_CLI, CM_TCM_CLI) "
                "VALUES (2, 'JOÃO DA SILVA', 'True', '123.456.789-09', '12.345.678-9', '1133334444', '11999998888')"));
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE', CM_CID = 'SANTOS', CM_UF = 'SP'"));
    }
    // A null km or tipoOrc is stored as SQL NULL, not as empty text. cod serves as both key and
    // order number.
    void ordem(int cod, const char* status = "EM ABERTO", const char* km = "45000", const char* tipo = "OS",
               const char* tipoOrc = nullptr)
    {
        // The order's own phone (1322223333) differs on purpose from the two in the customer's
        // record, so a test can tell which source the window used.
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, CM_VEC, CM_COR_VEC, "
                "CM_ANO_VEC, CM_CMB_VEC, CM_MTR_VEC, CM_STA_TUS, CM_KM_OS, CM_TEL_CLI, CM_CEL_CLI) VALUES (?, ?, ?, ?, 2, 'JOÃO DA SILVA', "
                "'ABC1D23', 'GOL 1.0', 'PRATA', '2015', 'FLEX', '1.0 8V', ?, ?, '1322223333', '')"),
              {cod, s(tipo), tipoOrc ? QVariant(s(tipoOrc)) : QVariant(), cod, s(status), km ? QVariant(s(km)) : QVariant()});
    }
    TFrmEstadoVEC* abre(int cod)
    {
        return MostraJanela<TFrmEstadoVEC>(j, QStringLiteral("TFrmEstadoVEC"), *b.dm, nullptr, {{"iCodOs", cod}});
    }
    int linhas(int cod) { return b.Valor(s("SELECT COUNT(*) FROM TAB_EST_ADO_VEC WHERE CM_COD_OS = ?"), {cod}).toInt(); }
};

TEST_F(EstadoVeiculo, PrimeiraAberturaTrazAKmDaOsSalvaUmaLinhaELeDeVolta)
{
    ordem(101);
    TFrmEstadoVEC* f = abre(101);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EdtNome->text(), s("JOÃO DA SILVA"));
    EXPECT_EQ(f->EdtVeiculo->text(), s("GOL 1.0"));
    EXPECT_EQ(f->EdtDocumento->text(), s("123.456.789-09"));
    // Both numbers come from the customer's record; the order's 1322223333 does not appear.
    EXPECT_EQ(f->EdtTelefones->text(), s("1133334444 / 11999998888"));
    EXPECT_EQ(f->EdtKm->text(), s("45000"));
    // The copied mileage makes the new row pending: closing asks, and "No" keeps nothing.
    EXPECT_TRUE(f->Pendente());
    EXPECT_TRUE(f->BtnSalvar->isEnabled());
    b.msg.respostas = {false};
    f->reject();
    EXPECT_TRUE(Disse(b.msg, s("Deseja salvar as alterações no estado do veículo?")));
    EXPECT_EQ(linhas(101), 0);

    // The "No" above left no row, so this opening starts a new state again and copies the mileage
    // once more.
    f = abre(101);
    // Chosen by the stored code MOT; the text the user sees for it is "Moto", as checked after
    // reopening.
    f->CmbTipo->setCurrentIndex(f->CmbTipo->findData(s("MOT")));
    f->CmbCombustivel->setCurrentText(s("3/4"));
    f->EdtLatEsq->setText(s("RISCO NA PORTA"));
    f->EdtPneus->setText(s("MEIA VIDA"));
    f->MemoObs->setPlainText(s("Retrovisor solto"));
    ASSERT_TRUE(f->BtnSalvarClick());
    EXPECT_FALSE(f->BtnSalvar->isEnabled());
    // A second save from the same open window has to update the row the first one inserted, so the
    // count below stays 1.
    f->EdtTraseira->setText(s("PARA-CHOQUE AMASSADO"));
    ASSERT_TRUE(f->BtnSalvarClick());
    // Drops the messages gathered so far, so the empty list below speaks for this close alone.
    b.msg.ditas.clear();
    f->reject();
    EXPECT_TRUE(b.msg.ditas.isEmpty()); // nothing pending: no question
    EXPECT_EQ(linhas(101), 1);
    // The 45000 was not typed here: it is the mileage copied from the order, saved along with the
    // edited fields.
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_TIP_VEC, CM_KM, CM_CMB, CM_LAT_ESQ, CM_TRA_SEI, CM_PNE, CM_OBS FROM TAB_EST_ADO_VEC "
                                  "WHERE CM_COD_OS = 101")),
              QStringList{s("MOT|45000|3/4|RISCO NA PORTA|PARA-CHOQUE AMASSADO|MEIA VIDA|Retrovisor solto")});

    f = abre(101);
    EXPECT_EQ(f->CmbTipo->currentText(), s("Moto"));
    EXPECT_EQ(f->EdtLatEsq->text(), s("RISCO NA PORTA"));
    EXPECT_EQ(f->MemoObs->toPlainText(), s("Retrovisor solto"));
    EXPECT_FALSE(f->Pendente());
    // "Yes" on close saves what was typed.
    f->EdtSuperior->setText(s("TETO OK"));
    b.msg.respostas = {true};
    f->reject();
    EXPECT_EQ(b.Valor(s("SELECT CM_SUP_ERI FROM TAB_EST_ADO_VEC WHERE CM_COD_OS = 101")).toString(), s("TETO OK"));
    EXPECT_EQ(linhas(101), 1);
}

TEST_F(EstadoVeiculo, OsSemKmNaoPerguntaAoFecharSemMudanca)
{
    // With no mileage on the order nothing is copied, so the new state is not pending and closing
    // asks nothing.
    ordem(102, "EM ABERTO", nullptr);
    TFrmEstadoVEC* f = abre(102);
    EXPECT_FALSE(f->Pendente());
    f->reject();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(linhas(102), 0);
}

TEST_F(EstadoVeiculo, OsFechadaRecusaQualquerMudanca)
{
    const char* fechadas[] = {"CANCELADA", "CAIXA", "CARTEIRA", "QUITADA", "FATURADA"};
    int cod = 200;
    for (const char* st : fechadas) {
        SCOPED_TRACE(st);
        ordem(++cod, st);
        const QString recusa = s("Essa OS está marcada como: ") + s(st) + s(", Portanto não poderá ser alterada.");
        TEstadoVec e(*b.dm, cod);
        // Reading a closed order's state is allowed; only the save is refused, with the reason
        // left in Erro().
        TEstadoVec::TEstado est = e.Le();
        est.sLatDir = s("X");
        EXPECT_FALSE(e.Salva(est));
        EXPECT_EQ(e.Erro(), recusa);
        // Cleared so that the refusal found next was said by the window while opening.
        b.msg.ditas.clear();
        TFrmEstadoVEC* f = abre(cod);
        EXPECT_TRUE(Disse(b.msg, recusa)); // already when a new row would start
        EXPECT_TRUE(f->EdtLatDir->isReadOnly());
        EXPECT_FALSE(f->BtnSalvar->isEnabled());
        f->reject();
        EXPECT_EQ(linhas(cod), 0);
    }
    // An open order saves, and a second save of the same order updates its one row.
    ordem(++cod, "EM ABERTO");
    TEstadoVec e(*b.dm, cod);
    TEstadoVec::TEstado est = e.Le();
    ASSERT_TRUE(e.Salva(est));
    TEstadoVec::TEstado outro = TEstadoVec(*b.dm, cod).Le();
    outro.iCodAdo = 0; // as a second station that read before the first saved
    outro.sFrente = s("FAROL QUEBRADO");
    // With key 0 the state looks new, yet the save must find the order's existing row, update it
    // and put that row's key back into outro.
    ASSERT_TRUE(TEstadoVec(*b.dm, cod).Salva(outro));
    EXPECT_EQ(outro.iCodAdo, est.iCodAdo);
    EXPECT_EQ(linhas(cod), 1);

    // A character the database cannot keep is refused naming the field, and nothing changes.
    outro.sObs = s("Arranhão 🚗");
    EXPECT_FALSE(TEstadoVec(*b.dm, cod).Salva(outro));
    ASSERT_EQ(linhas(cod), 1);
    EXPECT_TRUE(b.Valor(s("SELECT CM_OBS FROM TAB_EST_ADO_VEC WHERE CM_COD_OS = ?"), {cod}).toString().isEmpty());
    // The refusal text belongs to the object that tried to save, so the attempt is repeated on a
    // named one.
    TEstadoVec e2(*b.dm, cod);
    EXPECT_FALSE(e2.Salva(outro));
    EXPECT_TRUE(e2.Erro().contains(s("Observações"))) << e2.Erro().toStdString();
}

QString textoPdf(const QString& pdf)
{
    return Pdf::Texto(pdf);
}

TEST_F(EstadoVeiculo, ImpressaoParaOClienteAssinar)
{
    ordem(301);
    // The walk-in budget still points to customer 2, so the print has to take its name from
    // sNomeAvulso and leave out that customer's document.
    ordem(302, "EM ABERTO", "1200", "OC", "AVU");
    // The print is given only the order's code, so the state must be saved before it.
    for (int cod : {301, 302}) {
        TEstadoVec e(*b.dm, cod);
        TEstadoVec::TEstado est = e.Le();
        est.sTipo = s("CAR");
        est.sLatEsq = s("RISCO NA PORTA");
        est.sCombustivel = s("meio");
        est.sObs = s("Retrovisor solto");
        ASSERT_TRUE(e.Salva(est));
    }
    QTemporaryDir dir;
    struct Caso {
        int cod;
        bool avulso;
        const char* nome;
    };
    for (const Caso& c : {Caso{301, false, "JOÃO DA SILVA"}, Caso{302, true, "MARIA AVULSA"}}) {
        SCOPED_TRACE(c.cod);
        TFrmImpEstVec imp(*b.dm, c.cod);
        imp.bAvulso = c.avulso;
        imp.sNomeAvulso = s(c.nome);
        const QString pdf = dir.filePath(QString::number(c.cod) + s(".pdf"));
        ASSERT_TRUE(imp.GeraPDF(pdf)) << imp.Erro().toStdString();
        const QString t = textoPdf(pdf);
        for (const char* esperado : {"OFICINA DO ZE", "SANTOS", "ESTADO DO VEÍCULO", "Cliente:", c.nome, "GOL 1.0", "ABC1D23", "PRATA",
                                     "Lado Esquerdo:", "RISCO NA PORTA", "Combustível:", "meio", "Km:", "Obs:", "Retrovisor solto",
                                     "Estou ciente do estado em que se encontra meu veículo, conforme descrito acima."})
            EXPECT_TRUE(t.contains(s(esperado))) << esperado;
        // One comparison covers both cases: present for order 301, absent for 302.
        EXPECT_EQ(t.contains(s("CPF / CNPJ:")), !c.avulso);
        EXPECT_EQ(t.contains(s("123.456.789-09")), !c.avulso);
        EXPECT_EQ(t.count(s(c.nome)), 2); // the customer line and under the signature
    }
    EXPECT_TRUE(TFrmImpEstVec::Figura(s("CAR")).isNull() == false);
    EXPECT_TRUE(TFrmImpEstVec::Figura(QString()).isNull());
}

TEST_F(EstadoVeiculo, ImprimirComMudancaPendentePedeParaSalvar)
{
    ordem(401);
    TFrmEstadoVEC* f = abre(401);
    f->EdtLatEsq->setText(s("AMASSADO"));
    // Two things are pending here, the copied mileage and the typed text.
    b.msg.respostas = {false}; // "No": no print, nothing saved
    f->BtnImprimirClick();
    EXPECT_TRUE(Disse(b.msg, s("Antes de imprimir você deve salvar as alterações, Salvar agora?")));
    EXPECT_EQ(linhas(401), 0);
    // Declining keeps the edits in the window, still unsaved.
    EXPECT_TRUE(f->Pendente());
}

} // namespace
