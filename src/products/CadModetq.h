#pragma once
// The label sheet models, TAB_IMP_ETQ, one row at a time (TFrmCadModetq "MODELOS DE ETIQUETA").
// A new model starts with the table's defaults ("CodeUPC_A", "BAR", "bcoNone", description,
// store code, barcode, price and internal code printed). "Salvar" refuses, in this order, a blank
// name and each measure or count left empty (counts and font size above zero), each with its
// notice (caption "Aviso"); measures may be zero or negative. "Apagar" asks nothing.
#include "ui/Cadastro.h"

class TDMPrincipal;

class TCadModetq {
public:
    explicit TCadModetq(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // False after "Nenhum modelo para ser apagado." when there is none.
    bool Apaga();

    // The shown and stored values of "Tipo", "Gerar a partir do" and "Estilo".
    static const QList<QPair<QString, QString>>& Tipos();
    static const QList<QPair<QString, QString>>& Campos();
    static const QList<QPair<QString, QString>>& Estilos();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};
