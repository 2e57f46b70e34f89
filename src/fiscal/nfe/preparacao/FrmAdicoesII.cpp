#include "fiscal/nfe/preparacao/FrmAdicoesII.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/LigacoesCadastro.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAdicoesII);

namespace {

TDefCadastro definicaoAdicoesII()
{
    return {QStringLiteral("TAB_ADICOES_II"), QStringLiteral("CM_COD_ADI"),
            QStringLiteral("CM_COD_DANFE CM_COD_ITE_DANFE CM_NUM_ADI CM_NUM_SEQ_ADI CM_COD_FAB_EXTRANGEIRO "
                           "CM_VAL_DESC_ADI CM_NUM_DRAW")
                .split(QLatin1Char(' ')),
            QStringLiteral("CM_COD_ADI"), QStringLiteral("CM_COD_ADI = :COD"), {{QStringLiteral("COD"), -1}}};
}

// The layout's numbers of an addition: the addition's own, optional (a DUIMP's item has none), of
// 1 to 3 digits; the item's sequence within it, required, of 1 to 5.
const int kMaximoNumeroAdicoesII = 999;
const int kMaximoSequencialAdicoesII = 99999;

bool vazioAdicoesII(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The whole number of the field; 0 when it holds none.
qlonglong inteiroAdicoesII(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

TFrmAdicoesII::TFrmAdicoesII(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_p(principal),
      m_cad(principal, definicaoAdicoesII())
{
    setObjectName(QStringLiteral("FrmAdicoesII"));
    setWindowTitle(s("ADIÇÕES DA DECLARAÇÃO DE IMPORTAÇÃO"));
    m_p.LigaPrevineFormHide(this);
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    m_cad.Rotulo(QStringLiteral("CM_NUM_ADI"), s("Nº"));
    m_cad.Rotulo(QStringLiteral("CM_NUM_SEQ_ADI"), s("Nº Sequencial"));
    m_cad.Rotulo(QStringLiteral("CM_COD_FAB_EXTRANGEIRO"), s("Código do Fabricante Estrangeiro"));
    m_cad.Rotulo(QStringLiteral("CM_VAL_DESC_ADI"), s("Desconto"));
    m_cad.Rotulo(QStringLiteral("CM_NUM_DRAW"), s("Nº Drawback"));
    m_lig = new TLigacoesCadastro(m_cad, this);

    auto edit = [this](const char* nome, const char* campo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        m_lig->Liga(e, QString::fromLatin1(campo));
        return e;
    };
    EdtNumAdi = edit("EdtNumAdi", "CM_NUM_ADI");
    EdtNumSeq = edit("EdtNumSeq", "CM_NUM_SEQ_ADI");
    EdtCodFab = edit("EdtCodFab", "CM_COD_FAB_EXTRANGEIRO");
    EdtCodFab->setMaxLength(60);
    EdtDesconto = edit("EdtDesconto", "CM_VAL_DESC_ADI");
    EdtDrawback = edit("EdtDrawback", "CM_NUM_DRAW");
    LimitaPelaColuna(EdtDrawback, m_p.DBAUTO(), QStringLiteral("TAB_ADICOES_II"), QStringLiteral("CM_NUM_DRAW"));
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* f = new QFormLayout;
    f->addRow(s("Nº :"), EdtNumAdi);
    f->addRow(s("Nº Sequencial :"), EdtNumSeq);
    f->addRow(s("Código do Fabricante Estrangeiro:"), EdtCodFab);
    f->addRow(s("Desconto:"), EdtDesconto);
    f->addRow(s("Nº Drawback:"), EdtDrawback);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addLayout(botoes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmAdicoesII::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAdicoesII::BtnCancelarClick);
    connect(&m_cad, &TCadastro::EstadoMudou, this, [this] { m_lig->Mostra(); });
    connect(&m_cad, &TCadastro::LinhasMudaram, this, [this] { m_lig->Mostra(); });
}

void TFrmAdicoesII::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    bool aberto = false;
    TentaCadastro(m_p, [&] {
        m_cad.DefineParametro(QStringLiteral("COD"), iCodAdi > 0 ? iCodAdi : -1);
        const int danfe = iCodDanfe, item = iCodIte;
        m_cad.AposInserir = [danfe, item](TCadastro& c) {
            c.DefineValor(QStringLiteral("CM_COD_DANFE"), danfe);
            c.DefineValor(QStringLiteral("CM_COD_ITE_DANFE"), item);
        };
        m_cad.Abre();
        aberto = iCodAdi > 0 ? m_cad.Quantidade() > 0 && m_cad.Edita() : m_cad.Novo();
    });
    m_lig->Mostra();
    if (!aberto) {
        // Removed meanwhile by another station.
        m_p.Mensagens().Aviso(s("A adição selecionada não foi encontrada."), kAviso);
        QTimer::singleShot(0, this, [this] {
            m_fechando = true;
            QDialog::reject();
        });
        return;
    }
    EdtNumAdi->setFocus();
}

QString TFrmAdicoesII::antesDeSalvar()
{
    const QString numero = QStringLiteral("CM_NUM_ADI");
    const qlonglong iNumero = inteiroAdicoesII(m_cad.Valor(numero));
    if (!vazioAdicoesII(m_cad.Valor(numero)) && (iNumero <= 0 || iNumero > kMaximoNumeroAdicoesII)) {
        m_cad.RecusaNoCampo(numero);
        return s("O NÚMERO da adição, quando informado, deve ser um número inteiro de 1 a %1 "
                 "(deixe-o em branco se a declaração não tem adições).")
            .arg(kMaximoNumeroAdicoesII);
    }
    const QString sequencial = QStringLiteral("CM_NUM_SEQ_ADI");
    const qlonglong iSequencial = inteiroAdicoesII(m_cad.Valor(sequencial));
    if (iSequencial <= 0) {
        m_cad.RecusaNoCampo(sequencial);
        return s("O NÚMERO SEQUENCIAL da adição deve ser informado.");
    }
    if (iSequencial > kMaximoSequencialAdicoesII) {
        m_cad.RecusaNoCampo(sequencial);
        return s("O NÚMERO SEQUENCIAL da adição deve ser um número inteiro de 1 a %1.").arg(kMaximoSequencialAdicoesII);
    }
    if (m_cad.Valor(QStringLiteral("CM_COD_FAB_EXTRANGEIRO")).toString().trimmed().isEmpty()) {
        m_cad.RecusaNoCampo(QStringLiteral("CM_COD_FAB_EXTRANGEIRO"));
        return s("O CÓDIGO DO FABRICANTE ESTRANGEIRO deve ser informado.");
    }
    return QString();
}

void TFrmAdicoesII::BtnSalvarClick()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_cad.Salva(); });
    m_lig->Mostra();
    if (!ok) {
        m_lig->FocaRecusa();
        return;
    }
    iCodAdi = m_cad.UltimaChave();
    m_fechando = true;
    accept();
}

void TFrmAdicoesII::BtnCancelarClick()
{
    m_cad.Cancela();
    m_fechando = true;
    QDialog::reject();
}

void TFrmAdicoesII::reject()
{
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    m_p.Mensagens().Aviso(s("Para fechar essa janela. É necessário SALVAR ou CANCELAR os dados da adição."), kAviso);
}

void TFrmAdicoesII::closeEvent(QCloseEvent* e)
{
    if (m_fechando) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    m_p.Mensagens().Aviso(s("Para fechar essa janela. É necessário SALVAR ou CANCELAR os dados da adição."), kAviso);
}
