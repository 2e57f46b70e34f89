#pragma once
// A named control: the member and its objectName carry the same name, so tests find it.
#include <QString>

template <typename T, typename Pai>
T* cria(Pai* pai, const char* nome)
{
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QColor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItem;
class QSqlDatabase;
class QTableWidget;
class QWidget;

// A box that only shows a value: read only and out of the tab order. A money box (bValor) is
// right-aligned and wide enough for "0.000.000,00", so a large amount is not shown cut.
QLineEdit* CriaSomenteLeitura(QWidget* pai, const char* nome, bool bValor = false);
// A message block of a reply window: its text wrapped at the width, white, borderless, read only.
QPlainTextEdit* CriaTextoMensagem(QWidget* pai, const QString& texto);
// A named button with its text that Enter in the window does not press: the keys of a form go
// to its boxes and grids, and a button acts only when it is clicked or has the focus.
QPushButton* CriaBotao(QWidget* pai, const char* nome, const QString& texto);
// A named grid that only lists: whole rows selected one at a time, no cell typed into, no row
// numbers, the last column taking what is left.
QTableWidget* CriaGradeLeitura(QWidget* pai, const char* nome, const QStringList& titulos);
// A cell of a list built in a QStandardItemModel that only shows: read only, a number or an
// amount (bDireita) to the right.
QStandardItem* CriaCelulaLeitura(const QString& sTexto, bool bDireita = false);
// A small square of that colour with a grey border: a list's legend beside the status it marks.
QLabel* CriaMarcaCor(QWidget* pai, const QColor& cor);

// A text box takes at most what its column keeps (Colunas.h), so a text longer than the column
// cannot be typed or pasted; iSemColuna is the length when the column cannot be read (0: none).
// A box with an input mask keeps the mask's length.
void LimitaPelaColuna(QLineEdit* caixa, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna,
                      int iSemColuna = 0);
// The same for a text area: what goes past the column's length, typed or pasted, is cut off.
void LimitaPelaColuna(QPlainTextEdit* caixa, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna,
                      int iSemColuna = 0);
// A text area that takes at most iMaximo characters, typed or pasted.
void LimitaTexto(QPlainTextEdit* caixa, int iMaximo);

// Keys of the whole window (the F-keys of a button bar) that click their button, only while it
// is enabled and shown, as the system's keys act only through their buttons.
void LigaTeclas(QWidget* janela, const QList<QPair<int, QAbstractButton*>>& teclas);

// Filter boxes of which one applies at a time: entering a box (by keyboard or mouse) empties the
// others, without their own change signals, and then runs `refaz` once when any was emptied.
void LigaFiltroUnico(const QList<QLineEdit*>& caixas, const std::function<void()>& refaz);


// Enter (either key) on a grid runs `acao` instead of moving to the next row: the choice of the
// current row in the finders, as their double click does.
void LigaEnterNaGrade(QAbstractItemView* grade, const std::function<void()>& acao);
// Enter (either key) in any control runs `acao` instead of what the control does with it (a date
// box taking its date as the closing of its calendar would).
void LigaEnter(QWidget* controle, const std::function<void()>& acao);

// The window raised and activated once, iMs after now (after the events already queued), over
// whatever its opener did meanwhile.
void TrazAFrenteDepois(QWidget* janela, int iMs = 0);
