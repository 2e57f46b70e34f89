#pragma once
// One input widget per data kind, shared by every window: money and percentages with ","
// decimals and "." thousands whatever the machine's locale, dates as "DD/MM/YYYY", times and
// dates with times.
#include "database/Colunas.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTimeEdit>
#include <QValidator>

// Money, shown as "#,##0.00"; a percentage is the same editor shown as "0.00" within 0 to 100.
// The value goes to a column (Colunas.h), the money columns' NUMERIC(18,2) until another is given:
// a number the column cannot keep is not read, and Recusa says why, naming the field.
class TEditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditValor(QWidget* parent = nullptr);

    void DefineFormato(int iCasas, bool bMilhares);
    void DefineFaixa(double dMinimo, double dMaximo); // equal bounds: no range
    void DefineColuna(const Colunas::TColuna& coluna);
    // The typed value, rounded to the places shown. False when the text cannot be read as a
    // number, does not fit the column or lies outside the range.
    bool LeValor(double& dValor) const;
    void DefineValor(double dValor);
    // Why LeValor refuses the text, empty when it reads it: the column's notice naming sCampo, or
    // "Valor incorreto." for a text that is no number or a value outside the range.
    QString Recusa(const QString& sCampo) const;
    // The same for a value already read.
    static QString RecusaValor(double dValor, const Colunas::TColuna& coluna, double dMinimo, double dMaximo,
                               const QString& sCampo);

    // "1.234,56", "1234,56", ",5", "-12" ... An empty text is 0; thousands groups must be of three.
    static bool Converte(const QString& sTexto, double& dValor);
    static QString Formata(double dValor, int iCasas, bool bMilhares);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int m_casas = 2;
    bool m_milhares = true;
    double m_minimo = 0;
    double m_maximo = 0;
    Colunas::TColuna m_coluna = Colunas::Dinheiro();
};

class TEditPercentual : public TEditValor {
    Q_OBJECT
public:
    explicit TEditPercentual(QWidget* parent = nullptr);
};

// A date picked from its calendar or typed whole by the keyboard: "dd/mm/aaaa", "ddmmaaaa",
// "dd/mm/aa" or "ddmmaa" (years 2000 to 2099), taken when the field is left or Enter or Tab is
// pressed; Esc, or Backspace down to nothing, undoes the typing. A typed date that does not exist
// (31/04) leaves the date as it was and the field marked, its text in Recusada, until a date is
// typed or picked: the window refuses to go on with it (ConfirmaDigitado).
class TEditData : public QDateEdit {
    Q_OBJECT
public:
    explicit TEditData(QWidget* parent = nullptr);
    // What is being typed taken now (a window's button, a dialog closing on Enter); false while
    // the field holds a typed text that is no date.
    bool ConfirmaDigitado();
    QString Recusada() const { return m_sRecusada; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QValidator::State validate(QString& sTexto, int& iPos) const override;

private:
    void mostraData();
    void mostraDigitado();
    QString m_sDigitado, m_sRecusada;
    bool m_bDigitando = false;
};

class TEditHora : public QTimeEdit {
    Q_OBJECT
public:
    explicit TEditHora(QWidget* parent = nullptr);
};

class TEditDataHora : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TEditDataHora(QWidget* parent = nullptr);
};

// Text typed in upper case, for codes and letters (set on a QLineEdit with setValidator).
class TValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& sTexto, int& iPos) const override;
};
