// A window opened to choose something hands its choice to the opener: only when it closed with OK,
// never one it held before being cancelled, and nothing from a window that is not built.
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct TSelecao {
    int iCodigo = 0;
    QString sNome;
};

} // namespace

Q_DECLARE_METATYPE(TSelecao)

namespace {

// A stand-in picker: once shown it holds `escolha` and closes with `resultado`.
Janelas::TRegistro substituta(const QVariant& escolha, int resultado)
{
    return Janelas::TRegistro(s("TFrmEscolhaTeste"), [escolha, resultado](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, escolha, resultado] {
            d->setProperty(Janelas::kPropriedadeEscolha, escolha);
            d->done(resultado);
        });
        return d;
    });
}

TEST(Escolha, TheOpenerGetsTheChoiceOnlyWhenTheWindowClosedWithOk)
{
    TTesteBanco b;
    const struct {
        QVariant escolha;
        int resultado;
        std::optional<double> esperada;
    } casos[] = {
        {4.5, QDialog::Accepted, 4.5},
        {0.0, QDialog::Accepted, 0.0},           // zero is a choice, not "none"
        {4.5, QDialog::Rejected, std::nullopt},  // typed, then cancelled
        {QVariant(), QDialog::Accepted, std::nullopt},
    };
    for (const auto& c : casos) {
        const Janelas::TRegistro r = substituta(c.escolha, c.resultado);
        const Janelas::TResposta resposta = Janelas::AbreEscolha(s("TFrmEscolhaTeste"), *b.dm, nullptr);
        EXPECT_EQ(resposta.iResultado, c.resultado);
        EXPECT_EQ(resposta.Escolha<double>(), c.esperada) << c.escolha.toString().toStdString() << ' ' << c.resultado;
    }
}

TEST(Escolha, AChoiceOfSeveralPartsComesBackWhole)
{
    TTesteBanco b;
    const Janelas::TRegistro r = substituta(QVariant::fromValue(TSelecao{12, s("OFICINA SÃO JOSÉ")}), QDialog::Accepted);
    const std::optional<TSelecao> e = Janelas::AbreEscolha(s("TFrmEscolhaTeste"), *b.dm, nullptr).Escolha<TSelecao>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->iCodigo, 12);
    EXPECT_EQ(e->sNome, s("OFICINA SÃO JOSÉ"));
    // A choice of another type is no choice of this one.
    EXPECT_FALSE(Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TSelecao{1, {}})).Escolha<QStringList>());
}

TEST(Escolha, AWindowNotBuiltGivesNoChoiceAndTheNotice)
{
    TTesteBanco b;
    const Janelas::TResposta resposta = Janelas::AbreEscolha(s("TFrmQueNaoExiste"), *b.dm, nullptr);
    EXPECT_EQ(resposta.iResultado, -1);
    EXPECT_FALSE(resposta.Escolheu());
    EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
    // A hook that answers only a dialog's result chooses nothing.
    EXPECT_FALSE(Janelas::TResposta(QDialog::Accepted).Escolha<int>());
}

} // namespace
