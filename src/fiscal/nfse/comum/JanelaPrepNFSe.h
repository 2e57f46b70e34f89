#pragma once
// What the order's "Preparar NFS-e" hands every family's preparation window, as properties set
// by name: the order, its customer, its services and their discount (cents), and the RPS (-1: a
// new one, filled and not yet saved).
#include <QDialog>

class TJanelaPrepNFSe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(qint64 iTotSv MEMBER iTotSv)
    Q_PROPERTY(qint64 iTotDesc MEMBER iTotDesc)
    Q_PROPERTY(int iCodRps MEMBER iCodRps)
public:
    explicit TJanelaPrepNFSe(QWidget* pai) : QDialog(pai) {}

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0;
    int iCodRps = -1;
};
