/*
 * Turns typed text into a number and returns either an empty text with the result set or the
 * notice to show.
 */
#include "services/PromptsLinhaOs.h"

#include "core/Texto.h"

namespace {
bool numero(const QString& sTexto, double& dValor)
{
    bool ok = false;
    dValor = Texto::StrToFloat(sTexto, &ok);
    return ok;
}
} // namespace

QString TPromptsLinhaOs::ValidaQtd(const QString& sTexto, double& dQtd)
{
    // Blank is tested first so that it gets its own notice instead of the invalid one.
    if (sTexto.trimmed().isEmpty())
        return QStringLiteral("Quantidade deve ser preenchida.");
    // A negative quantity is refused as the shared quantity prompt refuses it.
    if (!numero(sTexto, dQtd) || dQtd < 0)
        return QString::fromUtf8("Quantidade inválida.");
    return {};
}

QString TPromptsLinhaOs::ValidaValor(const QString& sTexto, double& dValor)
{
    double d = 0;
    if (!numero(sTexto, d))
        return QStringLiteral("O valor deve ser preenchido.");
    dValor = Texto::TruncaValor(d);
    return {};
}

QString TPromptsLinhaOs::NovaPorcentagem(const QString& sTexto, double& dNovaCms)
{
    double d = 0;
    if (!numero(sTexto, d))
        return QStringLiteral("A nova porcentagem deve ser preenchida.");
    dNovaCms = Texto::TruncaValor(d);
    return {};
}

QString TPromptsLinhaOs::NovoValor(const TComissao& comissao, const QString& sTexto, double& dNovaCms)
{
    double d = 0;
    if (!numero(sTexto, d))
        return QString::fromUtf8("O valor da comissão deve ser preenchido.");
    // Both amounts are cut to two decimals before they are compared, so fractions of a cent cannot
    // cause a refusal.
    const double dTotal = Texto::TruncaValor(comissao.dValorTot);
    const double dNovo = Texto::TruncaValor(d);
    if (dNovo > dTotal || dTotal <= 0)
        return QString::fromUtf8("O valor da comissão não pode ser maior que o valor do serviço.");
    // A value of 50 on a line worth 200 gives 25 percent. The test above has already ruled out a
    // zero divisor.
    dNovaCms = dNovo * 100 / dTotal;
    return {};
}
