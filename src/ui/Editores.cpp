#include "ui/Editores.h"

#include "core/Dinheiro.h"
#include "core/Texto.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cmath>

namespace {
// Digits, "." and "," only: whether the text reads as a number is decided when it is read.
const QRegularExpression kCaracteresValor(QStringLiteral("-?[0-9.]*,?[0-9]*"));

// The value to iCasas decimals; with two, money's rule (a half cent away from zero on the decimal
// typed: 1,005 is 1,01), which the box then shows as well.
double arredondaEditores(double v, int iCasas)
{
    if (iCasas == 2)
        return Dinheiro::Arredonda(v);
    const double escala = std::pow(10.0, iCasas);
    return std::round(v * escala) / escala;
}
} // namespace

// The one validator every value box shares: a validator of its own each would compile the same
// expression again the first time a box is filled, and a window holds dozens of boxes. It lives
// as long as the program (the boxes only point at it).
static const QValidator* validadorValorEditores()
{
    static const QValidator* const v = new QRegularExpressionValidator(kCaracteresValor);
    return v;
}

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validadorValorEditores());
    DefineValor(0);
}

void TEditValor::DefineFormato(int iCasas, bool bMilhares)
{
    m_casas = iCasas;
    m_milhares = bMilhares;
    double v = 0;
    if (Converte(text(), v))
        setText(Formata(v, m_casas, m_milhares));
}

void TEditValor::DefineFaixa(double dMinimo, double dMaximo)
{
    m_minimo = dMinimo;
    m_maximo = dMaximo;
}

void TEditValor::DefineColuna(const Colunas::TColuna& coluna)
{
    m_coluna = coluna;
}

bool TEditValor::LeValor(double& dValor) const
{
    double v = 0;
    if (!Converte(text(), v) || !Recusa(QString()).isEmpty())
        return false;
    dValor = arredondaEditores(v, m_casas);
    return true;
}

QString TEditValor::Recusa(const QString& sCampo) const
{
    double v = 0;
    if (!Converte(text(), v))
        return QStringLiteral("Valor incorreto.");
    // The column is asked about the text as typed, which its notice then shows.
    const Colunas::TResultado r = Colunas::Verifica(m_coluna, text().trimmed(), sCampo);
    if (!r.bAceito)
        return r.sMensagem;
    // The range is judged on the value as typed: one past it is never rounded into it (100,001
    // in a percentage box is refused, not kept as 100,00).
    if (m_minimo != m_maximo && (v < m_minimo || v > m_maximo))
        return QStringLiteral("Valor incorreto.");
    return RecusaValor(arredondaEditores(v, m_casas), m_coluna, m_minimo, m_maximo, sCampo);
}

QString TEditValor::RecusaValor(double dValor, const Colunas::TColuna& coluna, double dMinimo, double dMaximo,
                                const QString& sCampo)
{
    const Colunas::TResultado r = Colunas::Verifica(coluna, dValor, sCampo);
    if (!r.bAceito)
        return r.sMensagem;
    if (dMinimo != dMaximo && (dValor < dMinimo || dValor > dMaximo))
        return QStringLiteral("Valor incorreto.");
    return {};
}

void TEditValor::DefineValor(double dValor)
{
    setText(Formata(dValor, m_casas, m_milhares));
}

bool TEditValor::Converte(const QString& sTexto, double& dValor)
{
    if (sTexto.trimmed().isEmpty()) {
        dValor = 0;
        return true;
    }
    // The typed form shared by every number entry; a value beyond a double is no value here.
    double v = 0;
    if (!Texto::LeNumero(sTexto, v) || !std::isfinite(v))
        return false;
    dValor = v;
    return true;
}

QString TEditValor::Formata(double dValor, int iCasas, bool bMilhares)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(bMilhares ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return br.toString(arredondaEditores(dValor, iCasas), 'f', iCasas);
}

void TEditValor::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TEditValor::focusOutEvent(QFocusEvent* e)
{
    double v = 0;
    if (LeValor(v))
        DefineValor(v);
    QLineEdit::focusOutEvent(e);
}

TEditPercentual::TEditPercentual(QWidget* parent) : TEditValor(parent)
{
    DefineFormato(2, false);
    DefineFaixa(0, 100);
}

TEditData::TEditData(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

TEditHora::TEditHora(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

TEditDataHora::TEditDataHora(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    setCalendarPopup(true);
}

QValidator::State TValidadorMaiusculas::validate(QString& sTexto, int&) const
{
    sTexto = sTexto.toUpper();
    return Acceptable;
}
