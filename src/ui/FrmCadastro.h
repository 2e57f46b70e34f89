#pragma once
// The grid register window over a TCadastro (Cadastro.h): a QTableView of the rows, edited in
// place, and the navigator buttons "Novo", "Salvar", "Cancelar" and "Excluir" or "Fechar".
// While a row is pending "Novo" and "Excluir" are off and "Salvar" and "Cancelar" on; at rest the
// reverse. Esc and the close box go through TCadastro::Fecha: a pending change is asked about,
// and a save the rules refuse keeps the window open on the refused row and column.
// A register derives from TFrmCadastroGrade, sets its guards and hooks on Cadastro() and
// overrides BtnExcluirClick when deleting has checks of its own.
#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class QPushButton;
class TCadastro;
class TDMPrincipal;

struct TColunaCadastro {
    QString campo;
    QString titulo;
};

// The rows of a TCadastro as a table model; setData types into the current row.
class TModeloCadastro : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloCadastro(TCadastro& cadastro, QList<TColunaCadastro> colunas, QObject* parent = nullptr);
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    // The cell's value as the register holds it (a number, a date, a typed text), for the
    // delegates that show it by a picture (DelegadosGrade.h); the display role is its plain text.
    static constexpr int PapelValor = Qt::UserRole + 1;
    int ColunaDe(const QString& campo) const;
    QString CampoDa(int coluna) const { return m_colunas.value(coluna).campo; }

private:
    TCadastro& m_cad;
    QList<TColunaCadastro> m_colunas;
};

// A text cell of a register's grid takes at most what its column keeps.
class TDelegadoCadastro : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoCadastro(TDMPrincipal& principal, const TCadastro& cadastro, QObject* pai)
        : QStyledItemDelegate(pai), m_p(principal), m_cad(cadastro)
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    TDMPrincipal& m_p;
    const TCadastro& m_cad;
};

// The grid: Down below the last row asks for a new row, entering an empty grid too, when the
// register wants it.
class TGradeCadastro : public QTableView {
    Q_OBJECT
public:
    explicit TGradeCadastro(QWidget* parent = nullptr);
    bool bNovoNaSetaAbaixo = false;
    bool bNovoAoEntrarVazia = false;
    // Hands the cell being typed to the model, so a button's action sees it.
    void ConfirmaEdicao();
    void setModel(QAbstractItemModel* modelo) override;

signals:
    void PedeNovo();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

class TFrmCadastroGrade : public QDialog {
    Q_OBJECT
public:
    struct TOpcoes {
        bool bExcluir = true;          // "Excluir" (else "Fechar")
        bool bFechar = false;          // "Fechar" as well
        bool bNovoNaSetaAbaixo = false;
        bool bNovoAoEntrarVazia = true;
    };
    TFrmCadastroGrade(TDMPrincipal& principal, TCadastro& cadastro, const QList<TColunaCadastro>& colunas,
                      const TOpcoes& opcoes, QWidget* parent = nullptr);

    TCadastro& Cadastro() { return m_cad; }

    TGradeCadastro* Grade = nullptr;
    TModeloCadastro* Modelo = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExcluir = nullptr; // null when the register has none
    QPushButton* BtnFechar = nullptr;  // null when the register has none
    class QHBoxLayout* LinhaBotoes = nullptr; // the buttons' row, a stretch after them, for a register's own

public slots:
    virtual void BtnNovoClick();
    virtual void BtnSalvarClick();
    virtual void BtnCancelarClick();
    virtual void BtnExcluirClick();
    void BtnFecharClick();
    void reject() override;

protected:
    // Reads the rows, reporting an engine error; for the register's constructor.
    bool Abre();
    // What closing runs first: the cell being typed handed over and a pending change asked about
    // (TCadastro::Fecha); false, with the refused row and column focused, while it must stay open.
    bool PodeFechar();
    // Runs a database action, showing the engine's refusal under "ERRO".
    bool Tenta(const std::function<void()>& acao);
    void AjustaBotoes();
    void MostraAtual();
    void FocaRecusa();

    TDMPrincipal& m_p;
    TCadastro& m_cad;

private:
    bool m_sincronizando = false;
};
