#pragma once
// "RELAÇÃO DE OS/VENDAS EM ABERTO" (TFrmEmAberto): the open orders and sales, to add one to the
// invoice being received or to take a deposit on it. The work is TEmAberto's (invoicing/EmAberto.h).
// TFrmListaEmAberto is the frame it shares with the list of deposits (TFrmComSinal): the customer
// and number filters, the grid and the one action button.
#include "invoicing/EmAberto.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class TFrmListaEmAberto : public QDialog {
    Q_OBJECT
public:
    TFrmListaEmAberto(TDMPrincipal& principal, QWidget* parent, TListaEmAberto& lista, const char* sNome,
                      const QString& sTitulo, const QString& sAcao, bool bColunaSinal);

    QLineEdit* EdtCliente = nullptr;
    QPushButton* ImgCliente = nullptr;
    QPushButton* BtnTodos = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QTableView* GridEmAberto = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QTimer* TimerFecha = nullptr;
    bool bFechar = false;

    // The rows shown again from the list's filters.
    void filtra();
    // The grid's current row (-1: none).
    int LinhaAtual() const;

public slots:
    void ImgClienteClick();
    void BtnTodosClick();
    void BtnSelecionarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // What the action button does with the row; true when the window closes.
    virtual bool escolhe(int iLinha) = 0;
    void fechaPeloTimer();

    TDMPrincipal& m_p;

private:
    void mostraLinhas();

    TListaEmAberto& m_base;
    QStandardItemModel* m_modelo = nullptr;
    bool m_colunaSinal = false;
};

class TFrmEmAberto : public TFrmListaEmAberto {
    Q_OBJECT
    Q_PROPERTY(int iCodclisel READ codCliSel WRITE setCodCliSel)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(bool bAddNaFatura MEMBER bAddNaFatura)
    Q_PROPERTY(bool bSelecionar MEMBER bSelecionar)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
public:
    explicit TFrmEmAberto(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodFatura = -1;
    int iCodCxa = -1, iCodDiaCxa = -1;
    bool bAddNaFatura = false;
    bool bSelecionar = false;
    QString sTipo;
    int iCodPK = -1;

    TEmAberto& Logica() { return m_logica; }

protected:
    void showEvent(class QShowEvent* e) override;
    bool escolhe(int iLinha) override;

private:
    int codCliSel() const { return m_logica.iCodclisel; }
    void setCodCliSel(int i) { m_logica.iCodclisel = i; }

    TEmAberto m_logica;
    bool m_mostrada = false;
};
