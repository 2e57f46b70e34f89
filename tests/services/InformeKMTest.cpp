// The mileage dialog: the previous reading comes from the vehicle's previous document of the same
// kind (orders for orders and customer budgets, walk-in budgets for walk-in budgets), the driven
// kilometres follow the typed text, and "OK" cleans the text, asks about a lower reading and
// requires a reading only when the settings say so.
#include "services/FrmInformeKM.h"
#include "services/InformeKM.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlError>

namespace {

// A test that needs an earlier reading writes it with documento before it calls Carrega or opens
// the window, because the previous reading comes from those rows.
class InformeKM : public ::testing::Test {
protected:
    TTesteBanco b;
    // A null tipOrc leaves CM_TIP_ORC NULL, as for plain orders. The date decides which document
    // counts as the previous one, and km is stored as text.
    void documento(int cod, const char* tip, const char* tipOrc, int ctr, const QDate& entrada, const QString& km)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_CTR_VEC, CM_DAT_ENT, CM_KM_OS) VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(tip));
        q.addBindValue(tipOrc ? QVariant(s(tipOrc)) : QVariant());
        q.addBindValue(ctr);
        q.addBindValue(entrada);
        q.addBindValue(km);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // codOs is the calling document, whose own row is left out of the search; it need not exist in
    // the table. os is true for orders and for customer budgets, avulso for walk-in budgets.
    TInformeKM km(int codOs, int ctr, bool os, bool avulso)
    {
        TInformeKM k(*b.dm);
        k.iCodOS = codOs;
        k.iCodCtrVec = ctr;
        k.bOS = os;
        k.bOrcAvu = avulso;
        return k;
    }
};

TEST_F(InformeKM, LimpezaDoTexto)
{
    // The dot is a thousands mark and not a decimal one, so "15000.1" becomes 150001. A trailing
    // "km" goes but the W of "W7" stays. Ok still refuses "45230 km", so its letter check cannot
    // rest on this cleaned text alone.
    const QList<QPair<const char*, const char*>> casos{
        {"15.000", "15000"}, {"15000.1", "150001"}, {" 12 345 km", "12345"}, {"(1-2/3)", "123"}, {"", ""}, {"W7", "W7"}};
    for (const auto& [texto, limpo] : casos)
        EXPECT_EQ(TInformeKM::Limpa(s(texto)), s(limpo)) << texto;
}

TEST_F(InformeKM, SemOrdemAnteriorUltimaZeroERodadosODigitado)
{
    documento(1, "OS", nullptr, 10, QDate(2024, 5, 1), s("15000")); // another vehicle
    TInformeKM k = km(2, 20, true, false);
    k.Carrega(s("12.500"));
    EXPECT_EQ(k.dKmUltOS, 0);
    EXPECT_EQ(k.dKmAtu, 12500);
    EXPECT_EQ(k.dKmRodados, 12500);
    // Text that is no number counts as 0, and with no previous reading the driven distance is 0 -
    // 0 = 0.
    k.Recalcula(s("abc"));
    EXPECT_EQ(k.dKmAtu, 0);
    EXPECT_EQ(k.dKmRodados, 0);
}

TEST_F(InformeKM, InferiorAAnteriorPerguntaENaoFechaComNao)
{
    documento(1, "OS", nullptr, 10, QDate(2024, 5, 1), s("12000"));
    documento(2, "OS", nullptr, 10, QDate(2024, 6, 1), s("15000"));
    documento(3, "OS", nullptr, 10, QDate(2024, 7, 1), s("99999")); // the calling order, left out
    // Order 3 is the caller, so the latest other document is order 2 with 15000, and 14500 - 15000
    // gives -500 driven.
    TInformeKM k = km(3, 10, true, false);
    k.Carrega(s("14500"));
    EXPECT_EQ(k.dKmUltOS, 15000);
    EXPECT_EQ(k.dKmRodados, -500);
    // The answers are used in order: No for the first Ok, Yes for the second.
    b.msg.respostas = {false, true};
    EXPECT_FALSE(k.Ok(s("14500")));
    // After a No there is no reading at all, which is different from an empty one.
    EXPECT_FALSE(k.Leitura());
    EXPECT_TRUE(k.Ok(s("14.500")));
    EXPECT_EQ(k.Leitura(), s("14500"));
    const QString pergunta = s("A quilometragem atual é inferior a última quilometragem.\rDeseja continuar?");
    EXPECT_EQ(b.msg.Textos(), (QStringList{pergunta, pergunta}));
}

TEST_F(InformeKM, AvulsoComparaSoComAvulsosEOrdemSoComOrdens)
{
    documento(1, "OS", nullptr, 10, QDate(2024, 6, 1), s("30000"));
    documento(2, "OC", "AVU", 10, QDate(2024, 5, 1), s("20000"));
    // This customer budget has the latest date but supplies no previous reading: the walk-in
    // budget below gets 20000 from document 2, and the customer budget gets 30000 from the order.
    documento(3, "OC", "CLI", 10, QDate(2024, 7, 1), s("40000"));
    TInformeKM avulso = km(9, 10, false, true);
    avulso.Carrega(QString());
    EXPECT_EQ(avulso.dKmUltOS, 20000);
    TInformeKM orcCli = km(9, 10, true, false);
    orcCli.Carrega(QString());
    EXPECT_EQ(orcCli.dKmUltOS, 30000);
}

struct CasoVazio {
    const char* config;
    // Whether Ok accepts an empty reading under this setting.
    bool fecha;
};
class InformeKMVazio : public InformeKM, public ::testing::WithParamInterface<CasoVazio> {};

TEST_P(InformeKMVazio, VazioSoRecusadoQuandoAConfiguracaoExige)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_KM_OS = '%1'").arg(s(GetParam().config)));
    TInformeKM k = km(1, 10, true, false);
    k.Carrega(QString());
    // The dot and the blanks are cleaned away, so this text counts as empty and not as a wrong
    // number.
    EXPECT_EQ(k.Ok(s(" . ")), GetParam().fecha);
    // An empty std::optional never equals a value, so this expects a present but empty string in
    // both cases, even when Ok refuses. Leitura alone therefore does not tell a refusal from an
    // accepted blank; the result of Ok does.
    EXPECT_EQ(k.Leitura(), QString());
    EXPECT_EQ(b.msg.Textos(), GetParam().fecha ? QStringList() : QStringList{s("Quilometragem deve ser preenchida.")});
}

INSTANTIATE_TEST_SUITE_P(Configuracoes, InformeKMVazio, ::testing::Values(CasoVazio{"S", false}, CasoVazio{"N", true}));

TEST_F(InformeKM, TextoQueNaoENumeroRecusado)
{
    TInformeKM k = km(1, 10, true, false);
    k.Carrega(QString());
    EXPECT_FALSE(k.Ok(s("12W")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Informe apenas numeros para o campo quilometragem.")});
}

struct CasoLeitura {
    const char* texto;
    const char* guardado; // nullptr: refused with the notice
    // A null pointer means that no message may appear.
    const char* aviso;
};
class InformeKMLeitura : public InformeKM, public ::testing::WithParamInterface<CasoLeitura> {};

// A letter is never dropped in silence, and a reading longer than the odometer is told, not cut.
TEST_P(InformeKMLeitura, SoDigitosDentroDoOdometro)
{
    const CasoLeitura& c = GetParam();
    TInformeKM k = km(1, 10, true, false);
    k.Carrega(QString());
    EXPECT_EQ(k.Ok(s(c.texto)), c.guardado != nullptr) << c.texto;
    EXPECT_EQ(k.Leitura(), c.guardado ? std::optional<QString>(s(c.guardado)) : std::nullopt) << c.texto;
    EXPECT_EQ(b.msg.Textos(), c.aviso ? QStringList{s(c.aviso)} : QStringList()) << c.texto;
}

const char* const kSoNumerosKm = "Informe apenas numeros para o campo quilometragem.";
const char* const kDigitosKm = "A quilometragem deve ter no máximo 7 dígitos.";
// The limit counts digits after the separators are removed: "12.345.678" has eight and is refused,
// while "1.234.567" has nine characters but seven digits and passes.
INSTANTIATE_TEST_SUITE_P(Leituras, InformeKMLeitura,
                         ::testing::Values(CasoLeitura{"abc45230", nullptr, kSoNumerosKm},
                                           CasoLeitura{"45230 km", nullptr, kSoNumerosKm},
                                           CasoLeitura{"4523o", nullptr, kSoNumerosKm},
                                           CasoLeitura{"12345678", nullptr, kDigitosKm},
                                           CasoLeitura{"12.345.678", nullptr, kDigitosKm},
                                           CasoLeitura{"1.234.567", "1234567", nullptr},
                                           CasoLeitura{" 45 230 ", "45230", nullptr}));

TEST_F(InformeKM, JanelaNaoCortaOTextoColadoEAvisa)
{
    auto j = Janelas::CriaModal(s("TFrmInformeKM"), *b.dm, nullptr, {{"iCodOS", 2}, {"iCodCtrVec", 10}, {"bOS", true}});
    ASSERT_NE(j, nullptr);
    auto* f = qobject_cast<TFrmInformeKM*>(j.get());
    ASSERT_NE(f, nullptr);
    j->show();
    f->EdtKmAtu->selectAll();
    // insert replaces the selection and obeys any validator or length limit of the field, as a
    // paste does; setText would skip the validator. The next check thus shows that the field
    // itself drops nothing.
    f->EdtKmAtu->insert(s("abc45230"));
    EXPECT_EQ(f->EdtKmAtu->text(), s("abc45230"));
    f->BtnOk->click();
    EXPECT_TRUE(j->isVisible());
    // A refused OK must not leave a choice on the window, because the accepted reading is handed
    // back through this property.
    EXPECT_FALSE(j->property(Janelas::kPropriedadeEscolha).isValid());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kSoNumerosKm)});
}

TEST_F(InformeKM, JanelaMostraOdometrosRecusaFecharEDevolveComOK)
{
    documento(1, "OS", nullptr, 10, QDate(2024, 6, 1), s("15000"));
    auto j = Janelas::CriaModal(s("TFrmInformeKM"), *b.dm, nullptr,
                                {{"iCodOS", 2}, {"iCodCtrVec", 10}, {"bOS", true}, {"sKmAtu", s("15.200")}});
    ASSERT_NE(j, nullptr);
    auto* f = qobject_cast<TFrmInformeKM*>(j.get());
    ASSERT_NE(f, nullptr);
    j->show();
    // The odometer text has one more digit than the kilometres: 15000 shows as "150000", and the
    // driven 15200 - 15000 = 200 as "2000".
    EXPECT_EQ(f->OdoKmUltOS->Texto(), s("150000"));
    EXPECT_EQ(f->OdoKmAtu->Texto(), s("152000"));
    EXPECT_EQ(f->OdoKmRodados->Texto(), s("2000"));
    // Changing the text recalculates at once, without OK: 14500 - 15000 = -500 shows as "-5000".
    f->EdtKmAtu->setText(s("14500"));
    EXPECT_EQ(f->OdoKmRodados->Texto(), s("-5000"));
    // Closing by any way but OK is refused with a notice, and the window stays open.
    j->close();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Utilize o botão OK")});
    // 14500 is below 15000, so OK asks first and needs this Yes to close.
    b.msg.respostas = {true};
    j->findChild<QPushButton*>(s("BtnOk"))->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->property(Janelas::kPropriedadeEscolha).toString(), s("14500"));
}

} // namespace
