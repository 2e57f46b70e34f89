#include "services/FrmListVerifc.h"

#include "services/GnvImpressoes.h"
#include "services/ListVerifc.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmListVerifc);

namespace {
bool marcadaListVerifc(const QVariant& v)
{
    return v.toString().trimmed().compare(s("X"), Qt::CaseInsensitive) == 0;
}
} // namespace

TFrmListVerifc::TFrmListVerifc(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmListVerifc"));
    setWindowTitle(s("LISTA DE VERIFICAÇÃO"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    EdtVeiculo = CriaSomenteLeitura(this, "EdtVeiculo");
    EdtPlaca = CriaSomenteLeitura(this, "EdtPlaca");
    topo->addWidget(new QLabel(s("Veículo"), this), 0, 0);
    topo->addWidget(new QLabel(s("Placa"), this), 0, 1);
    topo->addWidget(EdtVeiculo, 1, 0);
    topo->addWidget(EdtPlaca, 1, 1);
    topo->setColumnStretch(0, 3);
    lay->addLayout(topo);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget(area);
    // A focused item box stands out in navy; the others keep the form's pale yellow.
    conteudo->setStyleSheet(s("QCheckBox { background-color: rgb(235, 232, 177); } QCheckBox:focus { background-color: navy; }"));
    auto* lc = new QVBoxLayout(conteudo);
    const QList<TListVerifc::TItem>& itens = TListVerifc::Itens();
    QGridLayout* g = nullptr;
    int n = 0;
    for (int i = 0; i < itens.size(); ++i) {
        if (i == 0 || i == TListVerifc::kItensVeiculo) {
            auto* gb = new QGroupBox(i == 0 ? s("VEÍCULO") : s("COMPONENTES DO SISTEMA GNV"), conteudo);
            g = new QGridLayout(gb);
            for (int k = 0; k < 2; ++k) {
                g->addWidget(new QLabel(s("A"), gb), 0, k * 4 + 1);
                g->addWidget(new QLabel(s("R"), gb), 0, k * 4 + 2);
                g->addWidget(new QLabel(s("OBS"), gb), 0, k * 4 + 3);
            }
            g->setColumnStretch(3, 1);
            g->setColumnStretch(7, 1);
            lc->addWidget(gb);
            n = 0;
        }
        const QString st = QString::fromLatin1(itens[i].stem);
        QWidget* gb = g->parentWidget();
        auto* a = new QCheckBox(gb);
        a->setObjectName(s("ChkA_") + st);
        auto* r = new QCheckBox(gb);
        r->setObjectName(s("ChkR_") + st);
        auto* obs = new QLineEdit(gb);
        obs->setObjectName(s("Edt_") + st + s("_OBS"));
        LimitaPelaColuna(obs, m_p.DBAUTO(), s("TAB_LST_VER"), st + s("_OBS"), 50);
        const int linha = n / 2 + 1, col = (n % 2) * 4;
        g->addWidget(new QLabel(QStringLiteral("%1 - %2").arg(i + 1).arg(s(itens[i].janela)), gb), linha, col);
        g->addWidget(a, linha, col + 1);
        g->addWidget(r, linha, col + 2);
        g->addWidget(obs, linha, col + 3);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(r), static_cast<QWidget*>(obs)})
            w->installEventFilter(this);
        m_a.insert(st, a);
        m_r.insert(st, r);
        m_obs.insert(st, obs);
        ++n;
    }
    area->setWidget(conteudo);
    lay->addWidget(area, 1);

    lay->addWidget(new QLabel(s("Observações"), this));
    MemObs = cria<QPlainTextEdit>(this, "MemObs");
    LimitaPelaColuna(MemObs, m_p.DBAUTO(), s("TAB_LST_VER"), s("CM_OBS"), 255);
    MemObs->setMaximumHeight(70);
    MemObs->installEventFilter(this);
    lay->addWidget(MemObs);
    auto* bar = new QHBoxLayout;
    ChkVazio = cria<QCheckBox>(this, "ChkVazio");
    ChkVazio->setText(s("Imprimir &vazio"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnImprimir->setAutoDefault(false);
    bar->addWidget(ChkVazio);
    bar->addStretch(1);
    bar->addWidget(BtnImprimir);
    lay->addLayout(bar);
    LigaTeclas(this, {{Qt::Key_F9, BtnImprimir}});
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmListVerifc::BtnImprimirClick);
    resize(1000, 720);
}

void TFrmListVerifc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberta)
        return;
    m_bAberta = true;
    abre();
    m_bEdicao = true; // a stored list is put in edit, a new one is a change already
    QTimer::singleShot(2000, this, [this] {
        if (isVisible())
            QToolTip::showText(mapToGlobal(QPoint(width() / 2, height() / 3)),
                               s("<b>INFORMAÇÃO : </b><br> VOCÊ PODE USAR A BARRA<br> DE ESPAÇO PARA MARCAR E<br> DESMARCAR OS CAMPOS<br> A = "
                                 "APROVADOS / R = REPROVADOS"),
                               this);
    });
}

void TFrmListVerifc::abre()
{
    TListVerifc l(m_p);
    try {
        m_lista = l.Le(iCodGnv);
        if (m_lista.isEmpty())
            m_lista = l.Novo(iCodGnv);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_lista = l.Novo(iCodGnv);
    }
    mostra();
}

void TFrmListVerifc::mostra()
{
    m_carregando = true;
    EdtVeiculo->setText(m_lista.value(s("CM_VEC")).toString().trimmed());
    EdtPlaca->setText(m_lista.value(s("CM_PLC_VEC")).toString().trimmed());
    MemObs->setPlainText(m_lista.value(s("CM_OBS")).toString());
    for (const TListVerifc::TItem& i : TListVerifc::Itens()) {
        const QString st = QString::fromLatin1(i.stem);
        m_a.value(st)->setChecked(marcadaListVerifc(m_lista.value(st + s("_A"))));
        m_r.value(st)->setChecked(marcadaListVerifc(m_lista.value(st + s("_R"))));
        m_obs.value(st)->setText(m_lista.value(st + s("_OBS")).toString().trimmed());
    }
    m_carregando = false;
}

void TFrmListVerifc::le()
{
    m_lista.insert(s("CM_OBS"), MemObs->toPlainText());
    for (const TListVerifc::TItem& i : TListVerifc::Itens()) {
        const QString st = QString::fromLatin1(i.stem);
        m_lista.insert(st + s("_A"), m_a.value(st)->isChecked() ? s("X") : s(" "));
        m_lista.insert(st + s("_R"), m_r.value(st)->isChecked() ? s("X") : s(" "));
        m_lista.insert(st + s("_OBS"), m_obs.value(st)->text());
    }
}

bool TFrmListVerifc::salva()
{
    le();
    return TListVerifc(m_p).Salva(m_lista);
}

void TFrmListVerifc::BtnImprimirClick()
{
    if (m_bEdicao && !salva())
        return;
    TFrmImpListVerifc imp(m_p, iCodGnv, ChkVazio->isChecked());
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro());
    abre();
    m_bEdicao = false;
}

void TFrmListVerifc::closeEvent(QCloseEvent* e)
{
    if (m_bEdicao) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações ?"), kAviso)) {
            if (!salva()) {
                e->ignore();
                return;
            }
        }
        m_bEdicao = false;
    }
    QDialog::closeEvent(e);
}

void TFrmListVerifc::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmListVerifc::eventFilter(QObject* o, QEvent* e)
{
    // Entering any box puts the list in edit.
    if (e->type() == QEvent::FocusIn && !m_carregando)
        m_bEdicao = true;
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
