#pragma once
// The periodic jobs' settings (the one row of TAB_BCK_PER) as the settings window edits them:
// the checks before saving, the FTP password stored encrypted with the installation's key.
#include <QDateTime>
#include <QString>

class TDMPrincipal;

struct TBckPer {
    int iCodigo = 0; // 0: no row yet
    bool bBckPer = false;
    QString sDest;
    int iDias = 0;
    bool bPorEmail = false;
    QString sMail;
    bool bBckFtp = false;
    bool bBckCdb = false;
    QString sDestCdb;
    int iDiasCdb = 0;
    bool bCdbFtp = false;
    QString sFtp, sFtpUser, sFtpSenha, sFtpDir;
    int iFtpPorta = 21;
    QDateTime ultBck, ultCdb;

    // The row (a default one when there is none); the password decrypted.
    static TBckPer Le(TDMPrincipal& principal);
    // The first check that fails, as its message; empty when the settings may be saved.
    QString Valida() const;
    // Saved in one statement (the row made on the first save); CM_FTP_ZAVOR is always "N".
    void Grava(TDMPrincipal& principal);
};
