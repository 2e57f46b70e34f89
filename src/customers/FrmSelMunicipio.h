#pragma once
// "SELECIONE O MUNICÍPIO": picks a municipality with its state and IBGE code. The opener may set
// the property "sUF" (the state to show first); OK returns the choice, a TMunicipio, as the property
// "escolha" (context/Escolha.h).
#include "customers/SelMunicipio.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TDMPrincipal;

class TFrmSelMunicipio : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sUF MEMBER sUF)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelMunicipio(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sUF;
    QVariant Escolha() const;

    QComboBox* CmbUF = nullptr;
    QLineEdit* EdtCod = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* QryMun = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Pesquisa();
    void BtnSelecionarClick();
    void DBGrid1DblClick();
    void EdtKeyPressEnter();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TSelMunicipio m_logica;
    QList<TSelMunicipio::TMunicipio> m_lista;
    bool m_mostrada = false;
    std::optional<TSelMunicipio::TMunicipio> m_escolha;
};
