#include "fiscal/nfe/emissao/FrmVerInutilizacoes.h"

#include "core/Utf8.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmVerInutilizacoes);

TFrmVerInutilizacoes::TFrmVerInutilizacoes(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_p(principal)
{
    setObjectName(s("FrmVerInutilizacoes"));
    setWindowTitle(s("VISUALIZAR INUTILIZAÇÕES"));
    m_p.LigaPrevineFormHide(this);

    RbNFe = new QRadioButton(s("NF-E"), this);
    RbNFe->setObjectName(s("RbNFe"));
    RbNFe->setChecked(true);
    RbNFCe = new QRadioButton(s("NFC-E"), this);
    RbNFCe->setObjectName(s("RbNFCe"));
    EdtModelo = new QLineEdit(s("55"), this);
    EdtModelo->setObjectName(s("EdtModelo"));
    EdtModelo->setReadOnly(true);
    EdtSerie = new QLineEdit(s("1"), this);
    EdtSerie->setObjectName(s("EdtSerie"));
    EdtSerie->setMaxLength(3);
    GridInutilizacoes = new QTableWidget(0, 6, this);
    GridInutilizacoes->setObjectName(s("GridInutilizacoes"));
    // Both modes and both environments are listed: each range says which it is.
    GridInutilizacoes->setHorizontalHeaderLabels(
        {s("Núm. Inicial"), s("Núm. Final"), s("Ano"), s("Modo"), s("Ambiente"), s("Justificativa")});
    GridInutilizacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridInutilizacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridInutilizacoes->setAlternatingRowColors(true);
    GridInutilizacoes->horizontalHeader()->setStretchLastSection(true);
    // The numbers, year, mode and environment whole; the justification takes the rest.
    for (int c = 0; c < 5; ++c)
        GridInutilizacoes->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    GridInutilizacoes->verticalHeader()->hide();

    auto* modelos = new QHBoxLayout;
    modelos->addWidget(RbNFe);
    modelos->addWidget(RbNFCe);
    modelos->addStretch(1);
    auto* f = new QFormLayout;
    f->addRow(s("Modelo:"), EdtModelo);
    f->addRow(s("Série"), EdtSerie);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(modelos);
    lay->addLayout(f);
    lay->addWidget(GridInutilizacoes, 1);
    resize(760, 420);

    for (auto [rb, modelo] : {std::pair{RbNFe, "55"}, std::pair{RbNFCe, "65"}})
        connect(rb, &QRadioButton::clicked, this, [this, m = QString::fromLatin1(modelo)] {
            EdtModelo->setText(m);
            Filtra();
        });
    // Left or Enter pressed: both end the editing.
    connect(EdtSerie, &QLineEdit::editingFinished, this, &TFrmVerInutilizacoes::Filtra);
}

TFrmVerInutilizacoes::~TFrmVerInutilizacoes()
{
    // The series edit loses its focus as the window goes: no filter then.
    EdtSerie->disconnect(this);
}

void TFrmVerInutilizacoes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtra();
}

void TFrmVerInutilizacoes::Filtra()
{
    const QList<TFaixaGravadaNFe> l = TInutilizacaoNFe::Gravadas(m_p, EdtModelo->text(), EdtSerie->text());
    GridInutilizacoes->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        const QStringList textos{QString::number(l[i].iIni), QString::number(l[i].iFim),
                                 l[i].iAno ? QString::number(l[i].iAno) : QString(),
                                 l[i].sEnvGov == QLatin1String("S") ? s("NA RECEITA") : s("SÓ NO SISTEMA"),
                                 l[i].sAmbiente == QLatin1String("1") ? s("PRODUÇÃO") : s("HOMOLOGAÇÃO"),
                                 l[i].bPendente ? l[i].sJustificativa + s(" (SEM RESPOSTA DA RECEITA: repita a inutilização dessa faixa)")
                                 : l[i].bAguardaProtocolo
                                     ? l[i].sJustificativa + s(" (INUTILIZADA NA RECEITA, AGUARDANDO O PROTOCOLO)")
                                     : l[i].sJustificativa};
        for (int c = 0; c < textos.size(); ++c)
            GridInutilizacoes->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}
