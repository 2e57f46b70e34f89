#include "pickers/FrmSelProf.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

REGISTRA_JANELA(TFrmSelProf);

TFrmSelProf::TFrmSelProf(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmSelProf"));
    setWindowTitle(s("SELECIONA O PROFISSIONAL"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    auto* filtro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QHBoxLayout(filtro);
    RadTem = cria<QRadioButton>(filtro, "RadTem");
    RadTem->setText(s("Tem"));
    RadTem->setChecked(true);
    RadComeca = cria<QRadioButton>(filtro, "RadComeca");
    RadComeca->setText(s("Começa Com"));
    EdtPesq = cria<QLineEdit>(filtro, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    EdtPesq->setMaxLength(100);
    lf->addWidget(RadTem);
    lf->addWidget(RadComeca);
    lf->addWidget(new QLabel(s("Nome / Apelido:"), filtro));
    lf->addWidget(EdtPesq, 1);
    lay->addWidget(filtro);
    DbGridSelFun = CriaGradeLeitura(this, "DbGridSelFun", {s("Nome"), s("Apelido"), s("Seção"), s("Departamento")});
    DbGridSelFun->setAlternatingRowColors(true);
    DbGridSelFun->setToolTip(s("Duplo clique ou tecla ENTER sobre um profissional na grade para selecioná-lo."));
    DbGridSelFun->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lay->addWidget(DbGridSelFun, 1);
    BtnSeleciona = CriaBotao(this, "BtnSeleciona", s("Selecionar"));
    lay->addWidget(BtnSeleciona, 0, Qt::AlignRight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(s("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });
    connect(EdtPesq, &QLineEdit::textChanged, this, &TFrmSelProf::Filtra);
    connect(EdtPesq, &QLineEdit::returnPressed, this, [this] { DbGridSelFun->setFocus(); });
    for (QRadioButton* r : {RadTem, RadComeca})
        connect(r, &QRadioButton::released, this, &TFrmSelProf::Filtra);
    connect(BtnSeleciona, &QPushButton::clicked, this, &TFrmSelProf::BtnSelecionaClick);
    connect(DbGridSelFun, &QTableWidget::doubleClicked, this, &TFrmSelProf::BtnSelecionaClick);
    LigaEnterNaGrade(DbGridSelFun, [this] { BtnSelecionaClick(); });
    m_p.LigaPrevineFormHide(this);
    resize(760, 460);
}

void TFrmSelProf::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Filtra();
    Timer1->start();
}

void TFrmSelProf::Filtra()
{
    try {
        m_lista = m_logica.Filtra(EdtPesq->text(), RadComeca->isChecked());
    } catch (const TErroBanco& e) {
        m_lista.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DbGridSelFun->setRowCount(m_lista.size());
    for (int r = 0; r < m_lista.size(); ++r) {
        const TSelProf::TProfissional& f = m_lista.at(r);
        const QStringList textos = {f.sNome, f.sApelido, f.sSecao, f.sDepartamento};
        for (int c = 0; c < textos.size(); ++c)
            DbGridSelFun->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    if (!m_lista.isEmpty())
        DbGridSelFun->setCurrentCell(0, 0);
}

std::optional<int> TFrmSelProf::Escolhe(TDMPrincipal& principal, QWidget* pai, bool bEsmaecido)
{
    // By class name, so a test may stand in for the window.
    const QString classe = QStringLiteral("TFrmSelProf");
    const Janelas::TResposta r = bEsmaecido ? Janelas::AbreEscolhaEsmaecido(classe, principal, pai)
                                            : Janelas::AbreEscolha(classe, principal, pai);
    const std::optional<int> iCodFun = r.Escolha<int>();
    return iCodFun && *iCodFun > 0 ? iCodFun : std::nullopt;
}

QVariant TFrmSelProf::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmSelProf::BtnSelecionaClick()
{
    m_escolha = m_logica.Seleciona(m_lista, DbGridSelFun->currentRow());
    if (m_escolha)
        accept();
}
