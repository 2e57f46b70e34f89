#include "receivables/FrmLmbCtas.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/AjudaLembretes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

REGISTRA_JANELA(TFrmLmbCtasPg);
REGISTRA_JANELA(TFrmLmbCtasRc);

namespace {

QLabel* legendaLmbCtas(QWidget* pai, const QString& texto, const QColor& cor)
{
    auto* l = new QLabel(s("■ ") + texto, pai);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

} // namespace

TFrmLmbCtas::TFrmLmbCtas(TDMPrincipal& principal, QWidget* pai, bool bEntradas)
    : QDialog(pai), m_p(principal), m_bEntradas(bEntradas)
{
    setObjectName(bEntradas ? s("FrmLmbCtasRc") : s("FrmLmbCtasPg"));
    setWindowTitle(bEntradas ? s("LEMBRETES DE ENTRADAS FINANCEIRAS") : s("LEMBRETES DE SAÍDAS FINANCEIRAS"));
    Agora = [this] { return m_p.DataHoraServidor(); };
    auto* lay = new QVBoxLayout(this);
    ChkHoje = cria<QCheckBox>(this, "ChkHoje");
    ChkHoje->setText(s("Visualizar apenas contas com vencimento na data de hoje"));
    lay->addWidget(ChkHoje);

    const QString parte = bEntradas ? s("Receber de") : s("Pagar a");
    QStringList titulos = {s("Vencimento\n/Bom para"), s("Lembrete")};
    if (!bEntradas)
        titulos << s("Tipo de Despesa");
    titulos << s("Categoria") << s("Descrição") << s("Valor R$") << s("Meio de Recebimento") << s("Nº de DOC")
            << parte + s("\nTipo") << parte + s("\nDescrição") << s("Histórico");
    DBGrid1 = CriaGradeLeitura(this, "DBGrid1", titulos);
    lay->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(legendaLmbCtas(this, s("CONTAS NO PRAZO"), Qt::blue));
    baixo->addWidget(legendaLmbCtas(this, s("CONTAS VENCIDAS"), Qt::red));
    baixo->addStretch();
    const auto total = [&](const char* nome, const QString& rotulo) {
        baixo->addWidget(new QLabel(rotulo, this));
        QLineEdit* e = CriaSomenteLeitura(this, nome, true);
        baixo->addWidget(e);
        return e;
    };
    EdtNoPrazo = total("EdtNoPrazo", s("Contas a receber no prazo:"));
    EdtVencidas = total("EdtVencidas", s("Contas vencidas:"));
    EdtGeral = total("EdtGeral", s("Geral:"));
    BtnInstrucoes = AjudaLembretes::CriaBotao(m_p, this);
    baixo->addWidget(BtnInstrucoes);
    lay->addLayout(baixo);

    connect(ChkHoje, &QCheckBox::clicked, this, &TFrmLmbCtas::Filtra);
    m_p.LigaPrevineFormHide(this);
    resize(1000, 520);
}

void TFrmLmbCtas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    m_hoje = Agora().date();
    Filtra();
}

void TFrmLmbCtas::Filtra()
{
    if (!m_hoje.isValid())
        m_hoje = Agora().date();
    try {
        TLembretes l(m_p);
        m_lista = m_bEntradas ? l.Entradas(m_hoje, ChkHoje->isChecked()) : l.Saidas(m_hoje, ChkHoje->isChecked());
    } catch (const TErroBanco& e) {
        m_lista = {};
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DBGrid1->setRowCount(m_lista.contas.size());
    const QString formato = s("dd/MM/yyyy");
    const int colunaValor = m_bEntradas ? 4 : 5; // "Valor R$"
    for (int r = 0; r < m_lista.contas.size(); ++r) {
        const TLembretes::TConta& c = m_lista.contas.at(r);
        QStringList textos = {c.vencimento.toString(formato), c.lembrete.toString(formato)};
        if (!m_bEntradas)
            textos << c.sTipoCta;
        textos << c.sCategoria << c.sDescricao << c.valor.Texto() << c.sMeioPgt << c.sNumDoc << c.sTipoOrigDest << c.sOrigDest
               << c.sHistorico;
        // The same today as the list's filter and totals, so a red row is one counted as overdue.
        const QColor cor = c.vencimento < m_hoje ? Qt::red : Qt::blue;
        for (int col = 0; col < textos.size(); ++col) {
            auto* item = new QTableWidgetItem(textos.at(col));
            item->setBackground(Qt::white);
            item->setForeground(cor);
            if (col == colunaValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, col, item);
        }
    }
    EdtNoPrazo->setText(m_lista.noPrazo.Texto());
    EdtVencidas->setText(m_lista.vencidas.Texto());
    EdtGeral->setText(m_lista.Geral().Texto());
}
