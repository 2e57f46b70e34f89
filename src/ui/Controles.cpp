#include "ui/Controles.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "database/Colunas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardItem>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

QLineEdit* CriaSomenteLeitura(QWidget* pai, const char* nome, bool bValor)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (bValor) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")) + 16);
    }
    return e;
}

QPlainTextEdit* CriaTextoMensagem(QWidget* pai, const QString& texto)
{
    auto* m = new QPlainTextEdit(pai);
    m->setPlainText(texto);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    return m;
}

QPushButton* CriaBotao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

QStandardItem* CriaCelulaLeitura(const QString& sTexto, bool bDireita)
{
    auto* c = new QStandardItem(sTexto);
    c->setEditable(false);
    if (bDireita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QLabel* CriaMarcaCor(QWidget* pai, const QColor& cor)
{
    auto* m = new QLabel(pai);
    m->setFixedSize(14, 14);
    m->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(cor.name()));
    return m;
}

void LimitaPelaColuna(QLineEdit* caixa, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, int iSemColuna)
{
    if (!caixa || !caixa->inputMask().isEmpty())
        return;
    const int n = Colunas::Caracteres(db, sTabela, sColuna);
    if (n > 0 || iSemColuna > 0)
        caixa->setMaxLength(n > 0 ? n : iSemColuna);
}

void LimitaPelaColuna(QPlainTextEdit* caixa, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna,
                      int iSemColuna)
{
    if (!caixa)
        return;
    const int n = Colunas::Caracteres(db, sTabela, sColuna);
    LimitaTexto(caixa, n > 0 ? n : iSemColuna);
}

void LimitaTexto(QPlainTextEdit* caixa, int iMaximo)
{
    if (!caixa || iMaximo <= 0)
        return;
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa, iMaximo] {
        const QString t = caixa->toPlainText();
        if (t.size() <= iMaximo)
            return;
        const int posicao = qMin(caixa->textCursor().position(), iMaximo);
        caixa->setPlainText(t.left(iMaximo));
        QTextCursor c = caixa->textCursor();
        c.setPosition(posicao);
        caixa->setTextCursor(c);
    });
}

void LigaTeclas(QWidget* janela, const QList<QPair<int, QAbstractButton*>>& teclas)
{
    for (const auto& [tecla, botao] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), janela);
        QObject::connect(atalho, &QShortcut::activated, botao, [b = botao] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    }
}

namespace {
class TFiltroUnico : public QObject {
public:
    TFiltroUnico(const QList<QLineEdit*>& caixas, std::function<void()> refaz, QObject* pai)
        : QObject(pai), m_caixas(caixas), m_refaz(std::move(refaz))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        bool esvaziou = false;
        for (QLineEdit* outra : m_caixas)
            if (outra != o && !outra->text().isEmpty()) {
                const QSignalBlocker calada(outra);
                outra->clear();
                esvaziou = true;
            }
        if (esvaziou && m_refaz)
            m_refaz();
        return false;
    }

private:
    QList<QLineEdit*> m_caixas;
    std::function<void()> m_refaz;
};
} // namespace

void LigaFiltroUnico(const QList<QLineEdit*>& caixas, const std::function<void()>& refaz)
{
    if (caixas.isEmpty())
        return;
    auto* filtro = new TFiltroUnico(caixas, refaz, caixas.first());
    for (QLineEdit* c : caixas)
        c->installEventFilter(filtro);
}

namespace {

class TEnterNaGrade : public QObject {
public:
    TEnterNaGrade(std::function<void()> acao, QObject* dono) : QObject(dono), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                m_acao();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void LigaEnterNaGrade(QAbstractItemView* grade, const std::function<void()>& acao)
{
    LigaEnter(grade, acao);
}

void LigaEnter(QWidget* controle, const std::function<void()>& acao)
{
    controle->installEventFilter(new TEnterNaGrade(acao, controle));
}

void TrazAFrenteDepois(QWidget* janela, int iMs)
{
    QTimer::singleShot(iMs, janela, [janela] {
        janela->raise();
        janela->activateWindow();
    });
}

QTableWidget* CriaGradeLeitura(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = cria<QTableWidget>(pai, nome);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
