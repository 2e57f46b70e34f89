#include "services/FrmCadClasse.h"

#include "ui/Cadastro.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Texto.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

REGISTRA_JANELA(TFrmCadClasse);

namespace {

TFrmCadastroGrade::TOpcoes opcoesClasse()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false;
    o.bNovoAoEntrarVazia = false;
    o.bNovoNaSetaAbaixo = false;
    return o;
}

// The class letter is shown, never typed.
class TDelegadoSoLeitura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// The value per minute shown "#0.00" and typed with the decimal comma.
class TDelegadoValor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        double d = 0;
        if (!TEditValor::Converte(valor.toString().replace(QLatin1Char('.'), QLatin1Char(',')), d))
            return valor.toString();
        return Texto::FormatFloat(QStringLiteral("#0.00"), d);
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new TEditValor(pai);
        e->DefineFormato(2, false);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        double d = 0;
        TEditValor::Converte(i.data(Qt::EditRole).toString().replace(QLatin1Char('.'), QLatin1Char(',')), d);
        static_cast<TEditValor*>(editor)->DefineValor(d);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override
    {
        double d = 0;
        if (static_cast<TEditValor*>(editor)->LeValor(d))
            modelo->setData(i, d, Qt::EditRole);
    }
};

} // namespace

TFrmCadClasse::TFrmCadClasse(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadClasse(principal, std::make_unique<TCadClasse>(principal), parent)
{
}

TFrmCadClasse::TFrmCadClasse(TDMPrincipal& principal, std::unique_ptr<TCadClasse> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_DES_CLA"), QStringLiteral("Classe")},
                         {QStringLiteral("CM_VAL_MIN"), QStringLiteral("Valor do minuto")}},
                        opcoesClasse(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadClasse"));
    setWindowTitle(QStringLiteral("CADASTRO DE CLASSE"));
    // Classes are neither added nor removed here: "Salvar" is the one button.
    BtnNovo->hide();
    BtnCancelar->hide();
    if (BtnFechar)
        BtnFechar->hide();
    Grade->setItemDelegateForColumn(0, new TDelegadoSoLeitura(Grade));
    Grade->setItemDelegateForColumn(1, new TDelegadoValor(Grade));
    Label1 = new QLabel(QString::fromUtf8("Ao alterar o valor do minuto de uma classe, os valores dos serviços dessa classe "
                                          "calculados por minuto serão recalculados."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout()->addWidget(Label1);
    Abre();
}
